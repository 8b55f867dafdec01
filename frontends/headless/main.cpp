// wobbly-cli: the game's main scene with no window, a fixed time step and a script of commands
// on standard input; how the game is tested end to end and automated.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/PreferenceStore.h"
#include "game/flow/DailyBoard.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"
#include "frontends/headless/DriverOptions.h"
#include "frontends/headless/GameSession.h"
#include "frontends/headless/ScriptRunner.h"
#include "game/config/ConfigurationError.h"
#include "game/config/GameplayConfiguration.h"
#include "game/scene/MainScene.h"

#ifndef WOBBLY_ASSETS_DIR
#define WOBBLY_ASSETS_DIR "assets"
#endif

namespace {

std::filesystem::path AssetsRoot() {
    if (const char* fromEnv = std::getenv("WOBBLY_ASSETS_DIR"); fromEnv && *fromEnv) return fromEnv;
    return WOBBLY_ASSETS_DIR;
}

// The options that stand for the player's choices go where the game reads them.
void StorePreferences(const frontends::headless::DriverOptions& options) {
    engine::PreferenceStore store;
    auto put = [&store](const char* name, const std::string& choice) {
        store.SetString(std::string(game::SettingsManager::kPreferencePrefix) + name, choice);
    };
    if (options.difficulty) put(game::setting::kDifficulty, *options.difficulty);
    if (options.undo) put(game::setting::kUndo, *options.undo ? "on" : "off");
    if (options.hint) put(game::setting::kHint, *options.hint ? "on" : "off");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace frontends::headless;
    std::string error;
    const auto options = ParseDriverOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "wobbly-cli: %s\n%s", error.c_str(), DriverUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(DriverUsage(), stdout);
        return 0;
    }

    // Without a folder of its own the driver must not touch a player's saved game.
    const std::filesystem::path data = options->dataDir.empty()
                                           ? std::filesystem::temp_directory_path() / ("wobbly-cli-" + std::to_string(::getpid()))
                                           : std::filesystem::path(options->dataDir);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "wobbly-cli: cannot make the data folder %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }
    try {
        game::PrepareGame(AssetsRoot(), data);
    } catch (const game::ConfigurationError& e) {
        std::fprintf(stderr, "wobbly-cli: %s\n", e.what());
        return 1;
    }
    if (options->clearData) {
        game::GameplayConfiguration::ClearAllGameFiles();
        return 0;
    }
    if (options->seed) engine::Random::Shared().Seed(*options->seed);
    StorePreferences(*options);

    game::MainSceneSettings settings;
    settings.gridSize = options->gridSize;
    settings.useTwoSidedGravity = options->twoSidedGravity;
    const std::string date = options->date;
    settings.utcDate = [date] { return date.empty() ? game::daily::DateOf(std::time(nullptr)) : date; };
    // An asset first read while the scene runs may still turn out damaged: one message, and
    // out without saving, like the desktop program.
    try {
        GameSession session(options->dt, options->screenWidth, options->screenHeight, settings);
        return RunScript(session, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobbly-cli: %s\n", e.what());
        return 1;
    }
}
