// The simulator's throughput: rounds per second for each bot on 5 x 5 at the configured spawn
// range, on one thread and spread over more. Wall-clock rates, since the work is spread over
// threads; other work on the machine lowers the higher thread counts first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "engine/io/Resources.h"
#include "frontends/sim/Simulation.h"
#include "game/rules/ConfiguredRules.h"

namespace {

void BM_Simulation(benchmark::State& state) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    frontends::sim::SimPlan plan;
    plan.bots = {static_cast<game::bots::BotKind>(state.range(0))};
    plan.spawn = game::rules::ConfiguredSpawnRange();
    plan.scoreModifier = game::rules::ConfiguredScoreModifier();
    plan.threads = static_cast<int>(state.range(1));
    // About a second of work on one thread for each bot.
    constexpr int kRounds[] = {40000, 20000, 250, 4};
    plan.rounds = kRounds[state.range(0)] * (state.range(0) == 3 ? plan.threads : 1);
    long rounds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frontends::sim::RunSimulation(plan));
        rounds += plan.rounds;
    }
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
    state.counters["per_thread"] =
        benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(plan.threads), benchmark::Counter::kIsRate);
}

void Threads(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int bot = 0; bot < 4; ++bot) {
        for (int t = 1; t < cores; t *= 2) b->Args({bot, t});
        b->Args({bot, cores});
    }
}
BENCHMARK(BM_Simulation)->ArgNames({"bot", "threads"})->Apply(Threads)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
