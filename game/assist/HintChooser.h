// Which tile the hint points at: the move a strong player would make on this board.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game {

class HintChooser {
public:
    virtual ~HintChooser() = default;
    // The tile to tap on the board value (new blocks from its spawn range), or none when no tap
    // merges. The same board gives the same tile.
    virtual std::optional<engine::IVec2> Choose(const rules::Board& board, rules::Gravity gravity) = 0;
};

// The tap with the largest group (ties: the higher value, then the first in column-major
// order).
class LargestGroupHint final : public HintChooser {
public:
    std::optional<engine::IVec2> Choose(const rules::Board& board, rules::Gravity gravity) override;
};

// The strong player's move: its search guesses at new blocks with a generator seeded from the
// board itself, so the same board always shows the same hint.
class StrongHint final : public HintChooser {
public:
    std::optional<engine::IVec2> Choose(const rules::Board& board, rules::Gravity gravity) override;
};

// The chooser the game's hint uses: the strong player.
std::unique_ptr<HintChooser> MakeHintChooser();

// The size of the group of equal neighbours that a tap on (column, row) would merge; 1 for a
// block without an equal neighbour, 0 for an empty tile or one outside the board.
int GroupSize(const rules::Board& board, int column, int row);

}  // namespace game
