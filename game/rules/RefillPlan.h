// What a refill did, move by move, for whoever shows it: which block went from where to where
// and at which step, which cells got new blocks with which values and from which side.
#pragma once

#include <vector>

#include "game/rules/RuleTypes.h"

namespace game::rules {

struct RefillMove {
    enum class Kind { Fall, Enter };
    // Where a new block comes from: beyond the top of its column, or beyond the right of its row.
    enum class Side { Top, Right };

    Kind kind = Kind::Fall;
    // For a fall the cell the block leaves; for an entry the cell it enters (from is unused).
    Cell from;
    Cell to;
    // The move starts after step x the movement time.
    int step = 0;
    // The value of the moving or new block.
    int value = 0;
    Side side = Side::Top;
};

struct RefillPlan {
    // Every move in the order the refill schedules it.
    std::vector<RefillMove> moves;
    // Column refill: the steps each column took (0 for a full column); its moves run in
    // parallel with the other columns'.
    std::vector<int> columnSteps;
    // Two-sided refill: the steps of the compaction and of the entry of new blocks, one after
    // the other over the whole board.
    int compactionSteps = 0;
    int entrySteps = 0;

    void Clear() {
        moves.clear();
        columnSteps.clear();
        compactionSteps = 0;
        entrySteps = 0;
    }
};

}  // namespace game::rules
