// The bots: a whole round per iteration on 5 x 5 at the configured spawn range (rounds per
// second on one core are 1 / the time), the greedy bot's choice alone, and the strong bot's
// choice of one move, which the hint makes on a phone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/io/Resources.h"
#include "game/bots/Bots.h"
#include "game/bots/RoundPlay.h"
#include "game/bots/StrongBot.h"
#include "game/rules/ConfiguredRules.h"

namespace {

using game::bots::BotKind;
using game::bots::BotRandom;

game::bots::RoundSetup Setup(BotKind bot) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    game::bots::RoundSetup setup;
    setup.bot = bot;
    setup.spawn = game::rules::ConfiguredSpawnRange();
    setup.scoreModifier = game::rules::ConfiguredScoreModifier();
    return setup;
}

void BM_Round(benchmark::State& state) {
    const game::bots::RoundSetup setup = Setup(static_cast<BotKind>(state.range(0)));
    std::uint64_t round = 0;
    long merges = 0;
    for (auto _ : state) {
        BotRandom world(BotRandom::StreamSeed(1, round)), guesses(BotRandom::StreamSeed(2, round));
        ++round;
        const game::bots::RoundResult r = game::bots::PlayRound(setup, world, guesses);
        merges += r.merges;
        benchmark::DoNotOptimize(r);
    }
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["merges_per_round"] = static_cast<double>(merges) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Round)->ArgName("bot")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Round)->ArgName("bot")->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(8);

// The greedy choice on the boards of greedy rounds: on 5 x 5, on 8 x 8 (the largest board whose
// cells fit a word) and on 9 x 9, which the rules search cell by cell.
void BM_GreedyTap(benchmark::State& state) {
    game::bots::RoundSetup setup = Setup(BotKind::Greedy);
    setup.gridSize = static_cast<int>(state.range(0));
    BotRandom world(9);
    game::rules::Board board(setup.gridSize, setup.spawn, setup.scoreModifier);
    board.Refill(setup.gravity, world);
    std::vector<game::rules::Board> boards;
    while (boards.size() < 512) {
        boards.push_back(board);
        const game::rules::TurnResult t = board.Turn(game::bots::GreedyTap(board), setup.gravity, world);
        if (t.outcome != game::rules::Outcome::Playing || !t.merge.merged) {
            board = game::rules::Board(setup.gridSize, setup.spawn, setup.scoreModifier);
            board.Refill(setup.gravity, world);
        }
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(game::bots::GreedyTap(boards[i++ % boards.size()]));
}
BENCHMARK(BM_GreedyTap)->ArgName("size")->Arg(5)->Arg(8)->Arg(9);

// Boards from the middle of strong play: the strong bot plays a round and each of its moves is
// timed.
void BM_StrongMove(benchmark::State& state) {
    const game::bots::RoundSetup setup = Setup(BotKind::Strong);
    BotRandom world(7), guesses(8);
    game::rules::Board board(setup.gridSize, setup.spawn, setup.scoreModifier);
    board.Refill(setup.gravity, world);
    const game::bots::StrongBot bot;
    for (auto _ : state) {
        const game::rules::Cell tap = bot.BestTap(board, setup.gravity, guesses);
        state.PauseTiming();
        const game::rules::TurnResult t = board.Turn(tap, setup.gravity, world);
        if (t.outcome != game::rules::Outcome::Playing || !t.merge.merged) {
            board = game::rules::Board(setup.gridSize, setup.spawn, setup.scoreModifier);
            board.Refill(setup.gravity, world);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StrongMove)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
