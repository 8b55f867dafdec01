// wobbly-sim: bots play many rounds on the game's rules and a table says how often each wins.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Resources.h"
#include "frontends/sim/ProgressBar.h"
#include "frontends/sim/SimOptions.h"
#include "frontends/sim/SimTable.h"
#include "frontends/sim/Simulation.h"
#include "game/config/ConfigurationError.h"
#include "game/rules/ConfiguredRules.h"

#ifndef WOBBLY_ASSETS_DIR
// Runs the simulator from start to finish: parse the options, fill a SimPlan from them and the
// configured rules, play the rounds, and print the rows. Usage errors exit with 2 and
// configuration errors with 1, both before any round is played. The bar goes to standard error and
// the table to standard output, so redirected results stay free of progress text.
#define WOBBLY_ASSETS_DIR "assets"
#endif

namespace {

std::filesystem::path AssetsRoot() {
    // An empty variable counts as unset and falls back to the compiled-in path.
    if (const char* fromEnv = std::getenv("WOBBLY_ASSETS_DIR"); fromEnv && *fromEnv) return fromEnv;
    return WOBBLY_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace frontends::sim;
    std::string error;
    const auto options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "wobbly-sim: %s\n%s", error.c_str(), SimUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(SimUsage(), stdout);
        return 0;
    }

    SimPlan plan;
    try {
        engine::Resources::SetRoot(AssetsRoot());
        // A range given with --spawn skips the configured one, but the score modifier has no
        // option and is looked up on every run.
        plan.spawn = options->spawn ? *options->spawn : game::rules::ConfiguredSpawnRange();
        plan.scoreModifier = game::rules::ConfiguredScoreModifier();
    } catch (const game::ConfigurationError& e) {
        std::fprintf(stderr, "wobbly-sim: %s\n", e.what());
        return 1;
    }
    plan.bots = options->bots;
    plan.gridSize = options->gridSize;
    plan.gravity = options->gravity;
    plan.rounds = options->rounds;
    plan.seed = options->seed;
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    plan.threads = options->threads > 0 ? options->threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    ProgressBar bar(stderr);
    const std::vector<BotSummary> rows = RunSimulation(plan, [&](long done, long total) { bar.Update(done, total); });
    // Comes before the table, which would otherwise start on the bar's line in a terminal.
    bar.Finish();
    if (options->csv)
        WriteCsv(std::cout, rows);
    else
        WriteTable(std::cout, rows);
    return 0;
}
