// The board as a plain value: each cell's value and empty flag, the score, the spawn range and
// the gold flag, with the rule steps as operations on it. Nothing here knows of scenes, tweens
// or time, so the animated board, the bots, the hint and the undo all decide with this one copy
// of the rules; a copy is a look-ahead.
//
// A cell has the two independent facts a tile has: whether it counts as empty, and the value of
// the block it references (-1 for none). A cell whose block was merged away is empty and still
// reports the departing block's value until the refill replaces it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/LinkBits.h"
#include "game/rules/MergeTree.h"
#include "game/rules/Neighbours.h"
#include "game/rules/RefillPlan.h"
#include "game/rules/RuleTypes.h"
#include "game/rules/SpawnDraw.h"

namespace game::rules {

// What a merge did: the group's size, the tapped block's new value, the score it added, and
// whether that value wins the round.
struct MergeResult {
    bool merged = false;
    int size = 0;
    int value = 0;
    std::int32_t gain = 0;
    bool won = false;
};

// A whole turn: the merge, then (when something merged) the refill and the end-of-round test.
struct TurnResult {
    MergeResult merge;
    Outcome outcome = Outcome::Playing;
};

// A whole turn as the tap decided it, for the animated board to play: the group as a tree (each
// member's parent and generation), the merge (size, gain, new value, win), on a win the gold
// wave's tree from the tapped cell, the refill's moves and new values, and the round's outcome.
struct TurnPlan {
    MergeTree group;
    MergeResult merge;
    MergeTree goldWave;
    RefillPlan refill;
    Outcome outcome = Outcome::Playing;
};

class Board {
public:
    // The winning block value, which gold blocks also carry: the game's one win value.
    static constexpr int kWinValue = 10;
    static constexpr bool Wins(int value) { return value == kWinValue; }
    // Whether a tap on the cell wins the round: a merge raises the tapped value by exactly one.
    bool MergeWins(Cell cell) const { return Wins(value(cell) + 1); }
    // A value a saved block may carry: at least 1, and at most the win value (above it a merge
    // could overflow, and a board of them could never be won).
    static constexpr bool Loadable(int value) { return value >= 1 && value <= kWinValue; }
    static constexpr int kNoBlock = -1;
    // Boards up to this many cells keep them inline: copies and turns never touch the heap.
    static constexpr int kInlineCells = 64;

    Board() : Board(5, SpawnRange{}, 1) {}
    // An empty board of size x size cells, none holding a block.
    Board(int size, SpawnRange spawn, int scoreModifier);

    Board(const Board& other);
    Board& operator=(const Board& other);
    Board(Board&&) noexcept = default;
    Board& operator=(Board&&) noexcept = default;
    ~Board() = default;

    int size() const { return size_; }
    int cellCount() const { return size_ * size_; }
    bool Contains(Cell cell) const {
        return cell.column >= 0 && cell.row >= 0 && cell.column < size_ && cell.row < size_;
    }

    // What a tile reports: the referenced block's value (-1 for none), and the empty flag.
    int value(Cell cell) const { return Values()[Index(cell)]; }
    bool empty(Cell cell) const { return Empty()[Index(cell)] != 0; }
    // Every cell's value and empty flag, column after column (cell (c, r) at c x size + r), for
    // look-ahead that reads whole boards.
    std::span<const std::int32_t> values() const { return {Values(), static_cast<std::size_t>(cellCount())}; }
    std::span<const std::uint8_t> emptyFlags() const { return {Empty(), static_cast<std::size_t>(cellCount())}; }
    // A full board: every cell holds a block of at least 1.
    bool full() const;
    // The highest block value on the board (0 when there is none).
    int highest() const;

    std::int32_t score() const { return score_; }
    void setScore(std::int32_t score) { score_ = score; }
    bool spawnGold() const { return spawnGold_; }
    void setSpawnGold(bool gold) { spawnGold_ = gold; }
    SpawnRange spawn() const { return spawn_; }
    void setSpawn(SpawnRange spawn) { spawn_ = spawn; }
    int scoreModifier() const { return scoreModifier_; }

    // A block of `value` on the cell (a loaded board); the cell is full.
    void Place(Cell cell, int value);
    // The cell references no block and is empty.
    void Remove(Cell cell);
    // The cell is empty and still references its block, whose value it reports: a block
    // merged away and not yet replaced (an animated board caught in the middle of a turn).
    void Leave(Cell cell) { Empty()[Index(cell)] = 1; }
    // Every cell empty without a block, as a round starts; the score stays.
    void Clear();

    // Neighbour queries in the order left, right, down, up. Two cells without a block match.
    bool IsMergable(Cell cell) const;
    int CheckNeigbors(Cell cell, std::array<Cell, 4>& found) const;

    // The tap's group: a breadth-first tree of equal side-by-side neighbours.
    MergeTree MergeGroup(Cell tap) const;
    // The number of cells in the tap's group, without the tree.
    int GroupSize(Cell tap) const;
    // Every group once, in the order of its first cell (column by column, row by row):
    // visit(first cell, size, value). One flood over the board, where asking each cell for
    // its group's size floods each group once per member.
    template <class Visit>
    void ForEachGroup(Visit&& visit) const;
    // Every group of two or more cells once: visit(first cell, size, value), its first cell
    // being its lowest in column-major order. In no set order, so a caller that breaks ties
    // compares first cells. A small board finds them a whole set of cells at a time.
    template <class Visit>
    void ForEachMergeGroup(Visit&& visit) const;
    // The merge proper (no refill): the group's other cells empty (keeping their values), the
    // tapped block one higher, the score raised by value x size x scoreModifier in wrapping
    // 32-bit arithmetic. A win turns every referenced block gold and sets the gold flag. Nothing
    // happens for a tap that no neighbour matches.
    MergeResult Merge(Cell tap);

    // The refills. New blocks draw from `draw` in the order they enter (gold blocks draw
    // nothing); `plan`, when given, receives every move in the order the board schedules it.
    void RefillColumns(SpawnDraw draw, RefillPlan* plan = nullptr);
    void RefillTwoSided(SpawnDraw draw, RefillPlan* plan = nullptr);
    void Refill(Gravity gravity, SpawnDraw draw, RefillPlan* plan = nullptr);
    // A refill's end state comes in two parts: the blocks close their gaps the way the gravity
    // moves them (no draws), then the empty cells take new blocks in column-major order, which
    // is the order both refills draw in. A look-ahead compacts once and fills many times.
    void Compact(Gravity gravity);
    void FillEmpty(SpawnDraw draw);
    // The refills' steps, for a caller that shows one step on its own. Each appends its moves
    // to `plan` (without clearing it) and returns the number of steps it took: one column of
    // the column refill, and the two halves of the two-sided refill.
    int RefillColumn(int column, SpawnDraw& draw, RefillPlan* plan);
    int CompactTiles(RefillPlan* plan);
    int EnterNewBlocks(SpawnDraw& draw, RefillPlan* plan);
    // The run of empty cells just below `index` towards 0: along column `line` when
    // isColumnCheck, else along row `line`. Returns (count, lowest index of the run).
    std::pair<int, int> GetDistance(int line, int index, bool isColumnCheck) const;

    // The end-of-round test: some cell has a matching neighbour.
    bool HasMerge() const;
    // Merge, refill, and the round's outcome after it; a tap that merges nothing changes nothing.
    TurnResult Turn(Cell tap, Gravity gravity, SpawnDraw draw, RefillPlan* plan = nullptr);
    // The same turn with everything a view needs to play it; the board moves to its next value.
    TurnPlan PlanTurn(Cell tap, Gravity gravity, SpawnDraw draw);

    // The cells whose value an equal neighbour shares: on a full board, the blocks a player
    // could tap.
    int CountMergable() const;

    bool operator==(const Board& other) const;
    bool operator!=(const Board& other) const { return !(*this == other); }

private:
    std::size_t Index(Cell cell) const {
        return static_cast<std::size_t>(cell.column) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(cell.row);
    }
    bool Inline() const { return size_ * size_ <= kInlineCells; }
    std::int32_t* Values() { return Inline() ? inlineValues_.data() : heapValues_.data(); }
    const std::int32_t* Values() const { return Inline() ? inlineValues_.data() : heapValues_.data(); }
    std::uint8_t* Empty() { return Inline() ? inlineEmpty_.data() : heapEmpty_.data(); }
    const std::uint8_t* Empty() const { return Inline() ? inlineEmpty_.data() : heapEmpty_.data(); }
    void CopyFrom(const Board& other);

    int NewValue(SpawnDraw& draw) const;
    // A small board's links (at most kInlineCells cells, which a word holds).
    LinkBits Links() const;
    // The rules' one group search on this board: reach(order, position, parentPosition) hears of
    // each member as it joins, order[position] being its cell index.
    template <class Reach>
    void Flood(Cell tap, Reach&& reach) const;

    int size_ = 0;
    SpawnRange spawn_;
    int scoreModifier_ = 1;
    std::int32_t score_ = 0;
    bool spawnGold_ = false;
    // Only the first size x size entries are ever read; the rest stay unset so that a copy
    // writes no more than it needs.
    std::array<std::int32_t, kInlineCells> inlineValues_;
    std::array<std::uint8_t, kInlineCells> inlineEmpty_;
    std::vector<std::int32_t> heapValues_;
    std::vector<std::uint8_t> heapEmpty_;
};

template <class Reach>
void Board::Flood(Cell tap, Reach&& reach) const {
    std::array<std::uint8_t, kInlineCells> inlineSeen{};
    std::array<int, kInlineCells> inlineOrder;
    std::vector<std::uint8_t> heapSeen;
    std::vector<int> heapOrder;
    if (!Inline()) {
        heapSeen.assign(static_cast<std::size_t>(cellCount()), 0);
        heapOrder.resize(static_cast<std::size_t>(cellCount()));
    }
    int* order = Inline() ? inlineOrder.data() : heapOrder.data();
    const std::int32_t* v = Values();
    FloodGroup(size_, CellIndex(size_, tap), [v](int i) { return v[i]; }, Inline() ? inlineSeen.data() : heapSeen.data(),
               order, [&](int at, int parent) { reach(order, at, parent); });
}

template <class Visit>
void Board::ForEachMergeGroup(Visit&& visit) const {
    static_assert(kInlineCells <= LinkBits::kMaxCells);
    if (!Inline()) {
        ForEachGroup([&visit](Cell first, int count, int value) {
            if (count >= 2) visit(first, count, value);
        });
        return;
    }
    const LinkBits links = Links();
    // Each group's first cell is the lowest linked cell no earlier group took.
    for (std::uint64_t left = links.Linked(); left != 0;) {
        const int first = std::countr_zero(left);
        const std::uint64_t group = links.Group(std::uint64_t{1} << first);
        left &= ~group;
        visit(CellAt(size_, first), LinkBits::Count(group), Values()[first]);
    }
}

template <class Visit>
void Board::ForEachGroup(Visit&& visit) const {
    std::array<std::uint8_t, kInlineCells> inlineSeen{};
    std::array<int, kInlineCells> inlineOrder;
    std::vector<std::uint8_t> heapSeen;
    std::vector<int> heapOrder;
    if (!Inline()) {
        heapSeen.assign(static_cast<std::size_t>(cellCount()), 0);
        heapOrder.resize(static_cast<std::size_t>(cellCount()));
    }
    std::uint8_t* seen = Inline() ? inlineSeen.data() : heapSeen.data();
    int* order = Inline() ? inlineOrder.data() : heapOrder.data();
    const std::int32_t* v = Values();
    for (int i = 0; i < cellCount(); ++i) {
        if (seen[i]) continue;
        const int count = FloodGroup(size_, i, [v](int at) { return v[at]; }, seen, order, [](int, int) {});
        visit(CellAt(size_, i), count, v[i]);
    }
}

}  // namespace game::rules
