// A compact copy of a small full board for the deep search: one byte a cell, 0 for a cell a
// merge emptied, with the neighbours and pairs of its size worked out once (BoardShape), so a
// look-ahead copies 64 bytes and merges, settles and refills without the rules value's
// bookkeeping. Its turn ends where the rules value's turn ends (tests/game/bots check it).
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

// What one board size's cells have around them, shared by every packed board of that size.
struct BoardShape {
    static constexpr int kMaxCells = 64;

    int size = 0;
    int cells = 0;
    // Each side-by-side pair once, as (lower index, higher index): a cell and the one above it,
    // a cell and the one to its right.
    std::array<std::uint8_t, 2 * 2 * kMaxCells> pairs{};
    int pairCount = 0;
    // Each cell's neighbours in the order left, right, down, up; kNone past the edge.
    static constexpr std::uint8_t kNone = 0xFF;
    std::array<std::array<std::uint8_t, 4>, kMaxCells> around{};
    // The leaf score's terms by value (see PackedBoard.cpp): what a pair of values adds
    // (pairScore[16 x lower cell's value + higher cell's]).
    std::array<double, 16 * 16> pairScore{};
    // The cells in the snake's order, what a value adds at each place along it
    // (placeScore[16 x place + value]), and what a value after another along it costs
    // (chainScore[16 x earlier value + later]): the leaf score walks the snake once for both.
    std::array<std::uint8_t, kMaxCells> snake{};
    std::array<double, kMaxCells * 16> placeScore{};
    std::array<double, 16 * 16> chainScore{};

    explicit BoardShape(int size);
};

class PackedBoard {
public:
    // Whether the search can take this board: at most kMaxCells cells, every cell holding a
    // block the rules could load (a board caught mid-turn, or a larger one, is searched the
    // rules value's way).
    static bool Fits(const rules::Board& board);

    PackedBoard() = default;
    explicit PackedBoard(const rules::Board& board);

    std::uint8_t operator[](int index) const { return cells_[static_cast<std::size_t>(index)]; }
    bool operator==(const PackedBoard& other) const { return cells_ == other.cells_; }
    // The same cells as `other` on a board of `shape`'s size, comparing only the words its
    // cells take.
    bool Same(const BoardShape& shape, const PackedBoard& other) const;
    // A mix of the words the cells take: boards that differ mostly differ here, so a search
    // telling boards apart compares these first.
    std::uint64_t Key(const BoardShape& shape) const;

    bool Mergable(const BoardShape& shape, int index) const;
    // Every cell with an equal neighbour, as bits by index: one pass over the pairs.
    std::uint64_t MergableCells(const BoardShape& shape) const;
    // The tap's merge: the group's other cells empty, the tapped block one higher; then, unless
    // that won, the blocks close their gaps as the gravity moves them, in the rules' own order.
    // Returns the new value (0 when nothing merged).
    int MergeAndSettle(const BoardShape& shape, int tap, rules::Gravity gravity);
    // The empty cells take `draws` in column-major order, the order both refills draw in.
    void Fill(const BoardShape& shape, const std::uint8_t* draws);

    bool HasMerge(const BoardShape& shape) const;
    // The static score at the search's leaves (see PackedBoard.cpp), or `dead` when no block
    // has an equal neighbour: one pass over the pairs answers both.
    double Evaluate(const BoardShape& shape, double dead) const;

    // The rules value of these cells, for tests.
    rules::Board Unpacked(const BoardShape& shape, rules::SpawnRange spawn) const;

private:
    // The cells the merge emptied, as bits by index.
    std::uint64_t Merge(const BoardShape& shape, int tap);
    void SettleColumns(const BoardShape& shape, std::uint64_t emptied);
    void SettleTwoSided(const BoardShape& shape);

    // Cells past the board's stay 0, so whole boards compare as they are.
    std::array<std::uint8_t, BoardShape::kMaxCells> cells_{};
};

}  // namespace game::bots
