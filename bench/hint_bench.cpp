// The hint's choice (the strong player's move) on 5 x 5 boards met in play: it runs once, on
// the frame the hint appears, so it has to fit a phone's frame (under 2 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/assist/HintChooser.h"
#include "game/rules/Board.h"

namespace {

// Fresh 5 x 5 boards at values 1-4 that still have a merge, as the game's values.
std::vector<game::BoardValues> Boards() {
    engine::Random random(29);
    std::vector<game::BoardValues> boards;
    while (boards.size() < 64) {
        game::rules::Board b(5, game::rules::SpawnRange{1, 5}, 5);
        b.RefillColumns(random);
        if (!b.HasMerge()) continue;
        game::BoardValues values(5, std::vector<int>(5));
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) values[c][r] = b.value({c, r});
        boards.push_back(values);
    }
    return boards;
}

void BM_HintChoice(benchmark::State& state) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    const std::vector<game::BoardValues> boards = Boards();
    const auto chooser = game::MakeHintChooser();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chooser->Choose(boards[i], {1, 5}, game::rules::Gravity::Column));
        i = (i + 1) % boards.size();
    }
}
BENCHMARK(BM_HintChoice)->Unit(benchmark::kMicrosecond);

}  // namespace
