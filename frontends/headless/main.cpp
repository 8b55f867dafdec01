// wobbly-cli: the game's main scene with no window, a fixed time step and a script of commands
// on standard input; how the game is tested end to end and automated.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/WallClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/PreferenceStore.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/PlayerProgressHelper.h"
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

// A folder under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    static std::optional<TemporaryFolder> Make(std::string& problem) {
        std::string pattern = (std::filesystem::temp_directory_path() / "wobbly-cli-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            problem = std::strerror(errno);
            return std::nullopt;
        }
        return TemporaryFolder(pattern);
    }
    TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept {
        std::swap(path_, other.path_);
        return *this;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// Started with standard output or error closed, the first file the game opens would take its
// number and state lines would land in a save. The number is held by /dev/null instead, and
// the stream marked failed, so that a state line into it is the error it should be.
void HoldClosedStandardStreams() {
    for (const int fd : {0, 1, 2}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (::open("/dev/null", O_RDWR) != fd) continue;
        if (fd == 1) std::cout.setstate(std::ios::badbit);
        if (fd == 2) std::cerr.setstate(std::ios::badbit);
    }
}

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
    HoldClosedStandardStreams();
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

    // Without a folder of its own the driver must not touch a player's saved game; the folder
    // it makes instead is its own alone (a fresh name, made exclusively) and goes at exit.
    std::optional<TemporaryFolder> temporary;
    std::filesystem::path data = options->dataDir;
    if (data.empty()) {
        std::string problem;
        temporary = TemporaryFolder::Make(problem);
        if (!temporary) {
            std::fprintf(stderr, "wobbly-cli: cannot make a temporary data folder: %s\n", problem.c_str());
            return 1;
        }
        data = temporary->path();
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "wobbly-cli: cannot make the data folder %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }
    const engine::DataFolderLock lock(data);
    if (lock.status() == engine::DataFolderLock::Status::Busy && !options->sharedDataDir) {
        std::fprintf(stderr, "wobbly-cli: %s (--shared-data-dir runs anyway)\n", lock.problem().c_str());
        return 1;
    }
    // A folder that cannot hold the lock file cannot hold saves either; the game says so then.
    if (lock.status() == engine::DataFolderLock::Status::Failed) engine::Log::Error(lock.problem());
    // Only the holder may sweep: another copy's write in progress would lose its file.
    if (lock.held()) engine::AtomicFile::RemoveLeftTemporaries(data.string());
    try {
        game::PrepareGame(AssetsRoot(), data);
    } catch (const game::ConfigurationError& e) {
        std::fprintf(stderr, "wobbly-cli: %s\n", e.what());
        return 1;
    }
    if (options->clearData) {
        game::GameplayConfiguration::ClearAllGameFiles(game::PlayerProgressHelper::SaveFilePath());
        return 0;
    }
    if (options->seed) engine::Random::Shared().Seed(*options->seed);
    StorePreferences(*options);

    game::MainSceneSettings settings;
    settings.gridSize = options->gridSize;
    settings.useTwoSidedGravity = options->twoSidedGravity;
    settings.offerGuidedRound = options->firstRound.value_or(true);
    settings.system = options->system;
    settings.dailyAtStart = options->linkDate;
    const std::string date = options->date;
    settings.utcDate = [date] {
        if (!date.empty()) return date;
        return game::daily::DateOf(static_cast<std::int64_t>(engine::WallClock::UnixSecondsNow()));
    };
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
