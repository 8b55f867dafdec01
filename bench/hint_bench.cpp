// The hint's choice (the strong player's move) on fresh boards: it runs once, on the frame the
// hint appears, so it has to fit a phone's frame (under 2 ms on 5 x 5, where the deep search
// looks three or four taps ahead; the larger boards a configured grid size makes are searched by
// the two-tap search within its budget of cells, and must stay within a few milliseconds). The web
// build's figure, and mid-round boards, come from bench/hint_move_time.mjs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/assist/HintChooser.h"
#include "game/rules/Board.h"

namespace {

// Fresh n x n boards at values 1-4 that still have a merge, as the game's values.
std::vector<game::rules::Board> Boards(int n) {
    engine::Random random(29);
    std::vector<game::rules::Board> boards;
    while (boards.size() < 64) {
        game::rules::Board b(n, game::rules::SpawnRange{1, 5}, 5);
        b.RefillColumns(random);
        if (b.HasMerge()) boards.push_back(b);
    }
    return boards;
}

void BM_HintChoice(benchmark::State& state) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    const std::vector<game::rules::Board> boards = Boards(static_cast<int>(state.range(0)));
    const auto chooser = game::MakeHintChooser();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chooser->Choose(boards[i], game::rules::Gravity::Column));
        i = (i + 1) % boards.size();
    }
}
BENCHMARK(BM_HintChoice)->Arg(5)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
