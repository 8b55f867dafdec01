// Fill-and-count many times over: the blocks a player could tap after each of many draws of
// new blocks into one compacted board, without refilling a copy each time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/rules/Board.h"
#include "game/rules/LinkBits.h"
#include "game/rules/RuleTypes.h"

namespace game::rules {

// Many refills of one compacted board, each counted for its tappable blocks (what a player
// guessing at the new blocks looks at), counted fast on a board kept inline: the compacted board
// is the same for every look, so the pairs among its blocks are counted once and each look only
// checks the pairs that touch its new blocks. The same sum as refilling and counting each time.
// Boards up to Board::kInlineCells cells only.
class RefillLooks {
public:
    explicit RefillLooks(const Board& compacted)
        : spawn_(compacted.spawn()), gold_(compacted.spawnGold()) {
        const int n = compacted.size();
        const int cells = compacted.cellCount();
        const std::span<const std::int32_t> values = compacted.values();
        const std::span<const std::uint8_t> empty = compacted.emptyFlags();
        std::uint64_t full = 0;
        for (int i = 0; i < cells; ++i) {
            values_[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
            if (!empty[static_cast<std::size_t>(i)]) full |= std::uint64_t{1} << i;
        }
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const int i = c * n + r;
                const int v = values_[static_cast<std::size_t>(i)];
                if (r + 1 < n && values_[static_cast<std::size_t>(i + 1)] == v) fixedMarks_ |= std::uint64_t{3} << i;
                if (c + 1 < n && values_[static_cast<std::size_t>(i + n)] == v)
                    fixedMarks_ |= (std::uint64_t{1} << i) | (std::uint64_t{1} << (i + n));
                if (!empty[static_cast<std::size_t>(i)]) continue;
                Hole& hole = holes_[static_cast<std::size_t>(holeCount_++)];
                hole.cell = i;
                hole.count = 0;
                for (const Cell d : rules::kDirections)
                    if (compacted.Contains(Cell{c + d.column, r + d.row}))
                        hole.around[static_cast<std::size_t>(hole.count++)] = (c + d.column) * n + r + d.row;
            }
        // Pairs that touch a new block are counted by each look.
        fixedMarks_ &= full;
    }

    // Draws the new blocks in the refill's order and counts the tappable blocks.
    template <class Generator>
    int Look(Generator& random) {
        for (int h = 0; h < holeCount_; ++h)
            values_[static_cast<std::size_t>(holes_[static_cast<std::size_t>(h)].cell)] =
                gold_ ? Board::kWinValue : random.Range(spawn_.min, spawn_.max);
        std::uint64_t marks = fixedMarks_;
        for (int h = 0; h < holeCount_; ++h) {
            const Hole& hole = holes_[static_cast<std::size_t>(h)];
            const int v = values_[static_cast<std::size_t>(hole.cell)];
            // Without branches: whether a new block matches is a coin toss no predictor learns.
            for (int k = 0; k < hole.count; ++k) {
                const int o = hole.around[static_cast<std::size_t>(k)];
                marks |= static_cast<std::uint64_t>(values_[static_cast<std::size_t>(o)] == v) *
                         ((std::uint64_t{1} << hole.cell) | (std::uint64_t{1} << o));
            }
        }
        return LinkBits::Count(marks);
    }

private:
    struct Hole {
        int cell;
        int count;
        std::array<int, 4> around;
    };

    std::array<int, Board::kInlineCells> values_;
    std::array<Hole, Board::kInlineCells> holes_;
    int holeCount_ = 0;
    std::uint64_t fixedMarks_ = 0;
    rules::SpawnRange spawn_;
    bool gold_ = false;
};


}  // namespace game::rules
