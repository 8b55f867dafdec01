// The hints: the strong player's move, and the largest group (which only tests use).
#include "game/assist/HintChooser.h"

#include <cstdint>

#include "game/bots/Bots.h"
#include "game/bots/StrongBot.h"
#include "game/rules/Board.h"
#include "game/rules/ConfiguredRules.h"
#include "game/rules/Neighbours.h"

namespace game {

namespace {

bool Inside(const BoardValues& values, int column, int row) {
    return column >= 0 && row >= 0 && column < static_cast<int>(values.size()) &&
           row < static_cast<int>(values[static_cast<std::size_t>(column)].size());
}

int ValueAt(const BoardValues& values, int column, int row) {
    return values[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

}  // namespace

int GroupSize(const BoardValues& values, int column, int row) {
    if (!Inside(values, column, row) || ValueAt(values, column, row) < 1) return 0;
    const auto valueAt = [&values](rules::Cell c) {
        return Inside(values, c.column, c.row) ? ValueAt(values, c.column, c.row) : rules::Board::kNoBlock;
    };
    return rules::BreadthFirstGroup(static_cast<int>(values.size()), rules::Cell{column, row}, valueAt).Size();
}

std::optional<engine::IVec2> LargestGroupHint::Choose(const BoardValues& values, rules::SpawnRange /*spawns*/,
                                                      rules::Gravity /*gravity*/) {
    std::optional<engine::IVec2> best;
    int bestSize = 1;
    int bestValue = 0;
    for (int c = 0; c < static_cast<int>(values.size()); ++c)
        for (int r = 0; r < static_cast<int>(values[static_cast<std::size_t>(c)].size()); ++r) {
            const int size = GroupSize(values, c, r);
            const int value = ValueAt(values, c, r);
            if (size < 2) continue;
            if (size > bestSize || (size == bestSize && value > bestValue)) {
                best = engine::IVec2{c, r};
                bestSize = size;
                bestValue = value;
            }
        }
    return best;
}

std::optional<engine::IVec2> StrongHint::Choose(const BoardValues& values, rules::SpawnRange spawns,
                                                rules::Gravity gravity) {
    const int size = static_cast<int>(values.size());
    rules::Board board(size, spawns, rules::ConfiguredScoreModifier());
    // FNV-1a over the values: the seed of the search's guesses.
    std::uint64_t seed = 14695981039346656037ull;
    for (int c = 0; c < size; ++c)
        for (int r = 0; r < size; ++r) {
            const int value = r < static_cast<int>(values[static_cast<std::size_t>(c)].size()) ? ValueAt(values, c, r) : 0;
            if (value >= 1) board.Place({c, r}, value);
            seed = (seed ^ static_cast<std::uint64_t>(value + 1)) * 1099511628211ull;
        }
    bots::BotRandom guesses(seed);
    const rules::Cell tap = bots::StrongBot().BestTap(board, gravity, guesses);
    if (tap == bots::kNoTap) return std::nullopt;
    return engine::IVec2{tap.column, tap.row};
}

std::unique_ptr<HintChooser> MakeHintChooser() { return std::make_unique<StrongHint>(); }

}  // namespace game
