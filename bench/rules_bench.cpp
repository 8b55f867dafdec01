// The rules value: one whole merge turn with its refill, as a bot plays it thousands of times
// per move. Each iteration copies a prepared board, merges a group and refills.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/rules/Board.h"

namespace {

using game::rules::Board;
using game::rules::Cell;
using game::rules::Gravity;

struct Position {
    Board board;
    Cell tap;
};

// Boards met in play: fresh 5 x 5 boards at values 1-4, each with its first mergeable cell.
std::vector<Position> Positions(int size) {
    engine::Random random = engine::Random::Shared();
    random.Seed(17);
    std::vector<Position> positions;
    while (positions.size() < 256) {
        Board b(size, game::rules::SpawnRange{1, 5}, 5);
        b.RefillColumns(random);
        for (int i = 0; i < b.cellCount(); ++i) {
            const Cell c{i / size, i % size};
            if (b.IsMergable(c)) {
                positions.push_back(Position{b, c});
                break;
            }
        }
    }
    return positions;
}

void BM_RulesMergeTurn(benchmark::State& state) {
    const Gravity gravity = state.range(1) ? Gravity::TwoSided : Gravity::Column;
    const std::vector<Position> positions = Positions(static_cast<int>(state.range(0)));
    engine::Random random = engine::Random::Shared();
    random.Seed(3);
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        Board b = p.board;
        const game::rules::TurnResult t = b.Turn(p.tap, gravity, random);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_RulesMergeTurn)->ArgNames({"size", "twoSided"})->Args({5, 0})->Args({5, 1})->Args({8, 0})->Args({64, 0});

}  // namespace
