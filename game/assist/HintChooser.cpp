// The hints: the strong player's move, and the largest group (which only tests use).
#include "game/assist/HintChooser.h"

#include <cstdint>

#include "game/bots/Bots.h"
#include "game/bots/StrongBot.h"
#include "game/rules/Board.h"

namespace game {

// Picks the tile to point at. GroupSize answers 0 for cells outside the board and empty ones
// before asking the board, and LargestGroupHint scans with it, ignoring gravity. StrongHint
// instead hashes the board into a seed and lets StrongBot search with that generator, turning its
// no-tap value into an empty result.
int GroupSize(const rules::Board& board, int column, int row) {
    const rules::Cell cell{column, row};
    if (!board.Contains(cell) || board.empty(cell)) return 0;
    return board.GroupSize(cell);
}

std::optional<engine::IVec2> LargestGroupHint::Choose(const rules::Board& board, rules::Gravity /*gravity*/) {
    std::optional<engine::IVec2> best;
    int bestSize = 1;
    int bestValue = 0;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const int size = GroupSize(board, c, r);
            const int value = board.value({c, r});
            if (size < 2) continue;
            // Strict comparisons keep the first tile found on a full tie: groups of 3 with values
            // 2, 5 and 5 end on the second.
            if (size > bestSize || (size == bestSize && value > bestValue)) {
                best = engine::IVec2{c, r};
                bestSize = size;
                bestValue = value;
            }
        }
    return best;
}

std::optional<engine::IVec2> StrongHint::Choose(const rules::Board& board, rules::Gravity gravity) {
    // FNV-1a over the values (0 for an empty cell): the seed of the search's guesses.
    std::uint64_t seed = 14695981039346656037ull;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const int value = board.empty({c, r}) ? 0 : board.value({c, r});
            // The multiply after each value makes the seed depend on where a value lies, not just
            // on which values occur.
            seed = (seed ^ static_cast<std::uint64_t>(value + 1)) * 1099511628211ull;
        }
    bots::BotRandom guesses(seed);
    const rules::Cell tap = bots::StrongBot().BestTap(board, gravity, guesses);
    if (tap == bots::kNoTap) return std::nullopt;
    return engine::IVec2{tap.column, tap.row};
}

std::unique_ptr<HintChooser> MakeHintChooser() { return std::make_unique<StrongHint>(); }

}  // namespace game
