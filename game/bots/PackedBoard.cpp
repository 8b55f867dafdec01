// The packed board's turn steps and its leaf score.
//
// The leaf score weighs what keeps a round alive and what builds a 10. A tappable block is worth
// kMobility: a board with many pairs survives the next refills, which is what decides a round.
// An equal neighbour or one a step higher adds a share of the value's weight (2^value), since
// those are the merges to come; and the values are weighed along a snake that starts in the
// corner where both gravities settle blocks, (0, 0), runs along the bottom row, back along the
// next, and so on, each cell kSnakeStep of the one before: high values kept in that order merge
// into each other one after another, which is how a 10 gets built, and a block higher than the
// one before it along the snake breaks that chain. The weights are the two-tap search's own
// (game/bots/LeafWeights.h).
#include "game/bots/PackedBoard.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "game/bots/LeafWeights.h"

namespace game::bots {

namespace {

using leaf::ChainBreak;
using leaf::kEqualShare;
using leaf::kMobility;
using leaf::kSnakeStart;
using leaf::kSnakeStep;
using leaf::kStepShare;

// Packed values are four bits wide.
double Weight(std::uint8_t value) { return leaf::Weight(value & 15); }

}  // namespace

BoardShape::BoardShape(int n) : size(n), cells(n * n) {
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const int i = c * n + r;
            auto& a = around[static_cast<std::size_t>(i)];
            a = {c > 0 ? static_cast<std::uint8_t>(i - n) : kNone, c + 1 < n ? static_cast<std::uint8_t>(i + n) : kNone,
                 r > 0 ? static_cast<std::uint8_t>(i - 1) : kNone, r + 1 < n ? static_cast<std::uint8_t>(i + 1) : kNone};
            if (r + 1 < n) {
                pairs[static_cast<std::size_t>(2 * pairCount)] = static_cast<std::uint8_t>(i);
                pairs[static_cast<std::size_t>(2 * pairCount++ + 1)] = static_cast<std::uint8_t>(i + 1);
            }
            if (c + 1 < n) {
                pairs[static_cast<std::size_t>(2 * pairCount)] = static_cast<std::uint8_t>(i);
                pairs[static_cast<std::size_t>(2 * pairCount++ + 1)] = static_cast<std::uint8_t>(i + n);
            }
        }
    for (std::size_t a = 0; a < 16; ++a)
        for (std::size_t b = 0; b < 16; ++b)
            pairScore[16 * a + b] = a == b ? 2.0 * kEqualShare * Weight(static_cast<std::uint8_t>(a))
                                    : b == a + 1 ? kStepShare * Weight(static_cast<std::uint8_t>(a))
                                    : a == b + 1 ? kStepShare * Weight(static_cast<std::uint8_t>(b))
                                                 : 0.0;
    for (std::size_t a = 0; a < 16; ++a)
        for (std::size_t b = 0; b < 16; ++b) chainScore[16 * a + b] = ChainBreak(static_cast<int>(a), static_cast<int>(b));
    double factor = kSnakeStart;
    std::size_t place = 0;
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
            const auto cell = static_cast<std::size_t>((r % 2 == 0 ? k : n - 1 - k) * n + r);
            for (std::size_t v = 0; v < 16; ++v) placeScore[16 * place + v] = factor * Weight(static_cast<std::uint8_t>(v));
            snake[place++] = static_cast<std::uint8_t>(cell);
            factor *= kSnakeStep;
        }
}

bool PackedBoard::Fits(const rules::Board& board) {
    if (board.cellCount() > BoardShape::kMaxCells || board.cellCount() == 0) return false;
    for (int i = 0; i < board.cellCount(); ++i)
        if (board.emptyFlags()[static_cast<std::size_t>(i)] || !rules::Board::Loadable(board.values()[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

PackedBoard::PackedBoard(const rules::Board& board) {
    for (int i = 0; i < board.cellCount(); ++i)
        cells_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(board.values()[static_cast<std::size_t>(i)]);
}

namespace {

// The board's cells as 64-bit words, of which a board of `cells` cells takes the first `words`.
std::uint64_t Word(const std::uint8_t* cells, int word) {
    std::uint64_t w;
    std::memcpy(&w, cells + 8 * word, sizeof w);
    return w;
}
int Words(int cells) { return (cells + 7) / 8; }

}  // namespace

bool PackedBoard::Same(const BoardShape& shape, const PackedBoard& other) const {
    for (int w = 0; w < Words(shape.cells); ++w)
        if (Word(cells_.data(), w) != Word(other.cells_.data(), w)) return false;
    return true;
}

std::uint64_t PackedBoard::Key(const BoardShape& shape) const {
    std::uint64_t key = 0;
    for (int w = 0; w < Words(shape.cells); ++w) key = (key ^ Word(cells_.data(), w)) * 0x9E3779B97F4A7C15ull;
    return key;
}

std::uint64_t PackedBoard::MergableCells(const BoardShape& shape) const {
    std::uint64_t cells = 0;
    for (int p = 0; p < shape.pairCount; ++p) {
        const std::uint8_t a = shape.pairs[static_cast<std::size_t>(2 * p)], b = shape.pairs[static_cast<std::size_t>(2 * p + 1)];
        const std::uint64_t equal = cells_[a] == cells_[b] ? 1u : 0u;
        cells |= equal << a | equal << b;
    }
    return cells;
}

bool PackedBoard::Mergable(const BoardShape& shape, int index) const {
    const std::uint8_t v = cells_[static_cast<std::size_t>(index)];
    for (const std::uint8_t n : shape.around[static_cast<std::size_t>(index)])
        if (n != BoardShape::kNone && cells_[n] == v) return true;
    return false;
}

int PackedBoard::MergeAndSettle(const BoardShape& shape, int tap, rules::Gravity gravity) {
    if (!Mergable(shape, tap)) return 0;
    const std::uint64_t emptied = Merge(shape, tap);
    const int raised = cells_[static_cast<std::size_t>(tap)];
    if (rules::Board::Wins(raised)) return raised;
    if (gravity == rules::Gravity::TwoSided)
        SettleTwoSided(shape);
    else
        SettleColumns(shape, emptied);
    return raised;
}

std::uint64_t PackedBoard::Merge(const BoardShape& shape, int tap) {
    const std::uint8_t v = cells_[static_cast<std::size_t>(tap)];
    std::array<std::uint8_t, BoardShape::kMaxCells> stack;
    std::uint64_t seen = std::uint64_t{1} << tap;
    int top = 0;
    stack[static_cast<std::size_t>(top++)] = static_cast<std::uint8_t>(tap);
    while (top > 0) {
        const std::uint8_t at = stack[static_cast<std::size_t>(--top)];
        for (const std::uint8_t n : shape.around[at]) {
            if (n == BoardShape::kNone || cells_[n] != v || (seen >> n & 1u)) continue;
            seen |= std::uint64_t{1} << n;
            stack[static_cast<std::size_t>(top++)] = n;
            cells_[n] = 0;
        }
    }
    cells_[static_cast<std::size_t>(tap)] = static_cast<std::uint8_t>(v + 1);
    return seen & ~(std::uint64_t{1} << tap);
}

// Only the columns the merge emptied cells in move.
void PackedBoard::SettleColumns(const BoardShape& shape, std::uint64_t emptied) {
    const int n = shape.size;
    while (emptied) {
        const int c = std::countr_zero(emptied) / n;
        std::uint8_t* column = cells_.data() + c * n;
        int to = 0;
        for (int r = 0; r < n; ++r)
            if (column[r]) column[to++] = column[r];
        for (; to < n; ++to) column[to] = 0;
        const std::uint64_t columnBits = (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << (c * n);
        emptied &= ~columnBits;
    }
}

// Board::CompactTiles without the plan: each block, in column-major order, slides down or left,
// whichever run of empty cells is longer, a tie going down.
void PackedBoard::SettleTwoSided(const BoardShape& shape) {
    const int n = shape.size;
    auto at = [&](int c, int r) -> std::uint8_t& { return cells_[static_cast<std::size_t>(c * n + r)]; };
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            if (!at(c, r)) continue;
            int downRow = r;
            while (downRow > 0 && !at(c, downRow - 1)) --downRow;
            int leftColumn = c;
            while (leftColumn > 0 && !at(leftColumn - 1, r)) --leftColumn;
            const int down = r - downRow, left = c - leftColumn;
            if (down == 0 && left == 0) continue;
            const bool goLeft = down == 0 || (left != 0 && down < left);
            std::uint8_t& target = goLeft ? at(leftColumn, r) : at(c, downRow);
            target = at(c, r);
            at(c, r) = 0;
        }
}

void PackedBoard::Fill(const BoardShape& shape, const std::uint8_t* draws) {
    for (int i = 0; i < shape.cells; ++i)
        if (!cells_[static_cast<std::size_t>(i)]) cells_[static_cast<std::size_t>(i)] = *draws++;
}

bool PackedBoard::HasMerge(const BoardShape& shape) const {
    for (int p = 0; p < shape.pairCount; ++p)
        if (cells_[shape.pairs[static_cast<std::size_t>(2 * p)]] == cells_[shape.pairs[static_cast<std::size_t>(2 * p + 1)]])
            return true;
    return false;
}

// One pass over the cells, each with the one above it and the one to its right, and one along
// the snake, with the adds kept in separate sums so that they do not all wait on one another.
// Every term is a small whole number times a power of two, and on boards up to 6 x 6 all of
// them fit a double's 53 bits together, so the sum there is exact in any order (larger boards
// round their far places' tiny terms, alike on every machine).
double PackedBoard::Evaluate(const BoardShape& shape, double dead) const {
    const int n = shape.size;
    double above = 0.0, beside = 0.0;
    std::uint64_t paired = 0;
    for (int c = 0; c < n; ++c) {
        const std::uint8_t* column = cells_.data() + c * n;
        for (int r = 0; r < n; ++r) {
            const unsigned v = column[r] & 15u;
            const int i = c * n + r;
            if (r + 1 < n) {
                const unsigned w = column[r + 1] & 15u;
                above += shape.pairScore[16 * v + w];
                paired |= std::uint64_t{v == w ? 3u : 0u} << i;
            }
            if (c + 1 < n) {
                const unsigned w = column[r + n] & 15u;
                beside += shape.pairScore[16 * v + w];
                const std::uint64_t equal = v == w ? 1u : 0u;
                paired |= equal << i | equal << (i + n);
            }
        }
    }
    if (paired == 0) return dead;
    unsigned before = cells_[shape.snake[0]] & 15u;
    double places = shape.placeScore[before], breaks = 0.0;
    for (int k = 1; k < shape.cells; ++k) {
        const unsigned v = cells_[shape.snake[static_cast<std::size_t>(k)]] & 15u;
        places += shape.placeScore[16 * static_cast<std::size_t>(k) + v];
        breaks += shape.chainScore[16 * before + v];
        before = v;
    }
    return (above + beside) + (places - breaks) + kMobility * std::popcount(paired);
}

rules::Board PackedBoard::Unpacked(const BoardShape& shape, rules::SpawnRange spawn) const {
    rules::Board board(shape.size, spawn, 1);
    for (int i = 0; i < shape.cells; ++i) {
        const rules::Cell cell = rules::CellAt(shape.size, i);
        if (cells_[static_cast<std::size_t>(i)])
            board.Place(cell, cells_[static_cast<std::size_t>(i)]);
        else
            board.Remove(cell);
    }
    return board;
}

}  // namespace game::bots
