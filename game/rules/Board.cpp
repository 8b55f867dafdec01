// The rule steps on the board value: neighbours, the merge group and the merge, the two refills
// and the end-of-round test, in the order and with the draws the animated board shows them.
#include "game/rules/Board.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace game::rules {

namespace {

// 32-bit arithmetic that wraps like the record's integers instead of overflowing.
std::int32_t WrappingGain(std::int32_t value, std::int32_t size, std::int32_t modifier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(size) *
                                     static_cast<std::uint32_t>(modifier));
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A first-in-first-out queue of rows, inline for small boards: at most `capacity` rows wait at
// once.
class RowQueue {
public:
    explicit RowQueue(int capacity) : capacity_(capacity) {
        if (capacity > Board::kInlineCells) heap_.resize(static_cast<std::size_t>(capacity));
    }
    bool empty() const { return count_ == 0; }
    void push(int row) {
        Data()[(head_ + count_) % capacity_] = row;
        ++count_;
    }
    int pop() {
        const int row = Data()[head_];
        head_ = (head_ + 1) % capacity_;
        --count_;
        return row;
    }

private:
    int* Data() { return heap_.empty() ? inline_.data() : heap_.data(); }
    int capacity_;
    int head_ = 0;
    int count_ = 0;
    std::array<int, Board::kInlineCells> inline_;
    std::vector<int> heap_;
};

}  // namespace

Board::Board(int size, SpawnRange spawn, int scoreModifier)
    : size_(std::max(size, 0)), spawn_(spawn), scoreModifier_(scoreModifier) {
    if (!Inline()) {
        heapValues_.assign(static_cast<std::size_t>(cellCount()), kNoBlock);
        heapEmpty_.assign(static_cast<std::size_t>(cellCount()), 1);
    }
    Clear();
}

Board::Board(const Board& other) { CopyFrom(other); }

Board& Board::operator=(const Board& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

// Copies only the cells in use: a bot copies boards thousands of times per move.
void Board::CopyFrom(const Board& other) {
    size_ = other.size_;
    spawn_ = other.spawn_;
    scoreModifier_ = other.scoreModifier_;
    score_ = other.score_;
    spawnGold_ = other.spawnGold_;
    const auto cells = static_cast<std::size_t>(cellCount());
    if (Inline()) {
        heapValues_.clear();
        heapEmpty_.clear();
        std::memcpy(inlineValues_.data(), other.inlineValues_.data(), cells * sizeof(std::int32_t));
        std::memcpy(inlineEmpty_.data(), other.inlineEmpty_.data(), cells);
    } else {
        heapValues_ = other.heapValues_;
        heapEmpty_ = other.heapEmpty_;
    }
}

bool Board::operator==(const Board& other) const {
    if (size_ != other.size_ || spawn_ != other.spawn_ || scoreModifier_ != other.scoreModifier_ ||
        score_ != other.score_ || spawnGold_ != other.spawnGold_)
        return false;
    const auto cells = static_cast<std::size_t>(cellCount());
    return std::equal(Values(), Values() + cells, other.Values()) && std::equal(Empty(), Empty() + cells, other.Empty());
}

// ---- cells ------------------------------------------------------------------------------------

bool Board::full() const {
    const std::int32_t* v = Values();
    const std::uint8_t* e = Empty();
    for (int i = 0; i < cellCount(); ++i)
        if (e[i] || v[i] < 1) return false;
    return true;
}

int Board::highest() const {
    int best = 0;
    const std::int32_t* v = Values();
    for (int i = 0; i < cellCount(); ++i) best = std::max(best, static_cast<int>(v[i]));
    return best;
}

void Board::Place(Cell cell, int value) {
    Values()[Index(cell)] = value;
    Empty()[Index(cell)] = 0;
}

void Board::Remove(Cell cell) {
    Values()[Index(cell)] = kNoBlock;
    Empty()[Index(cell)] = 1;
}

void Board::Clear() {
    const auto cells = static_cast<std::size_t>(cellCount());
    std::fill(Values(), Values() + cells, kNoBlock);
    std::fill(Empty(), Empty() + cells, std::uint8_t{1});
}

// ---- neighbours and the merge group ----------------------------------------------------------

bool Board::IsMergable(Cell cell) const {
    const std::int32_t* v = Values();
    return HasEqualNeighbour(size_, CellIndex(size_, cell), [v](int i) { return v[i]; });
}

int Board::CheckNeigbors(Cell cell, std::array<Cell, 4>& found) const {
    int count = 0;
    const std::int32_t* v = Values();
    ForEachEqualNeighbour(size_, CellIndex(size_, cell), [v](int i) { return v[i]; }, [&](int n) {
        found[static_cast<std::size_t>(count++)] = CellAt(size_, n);
        return true;
    });
    return count;
}

// A cell is mergable exactly when it is one of an equal side-by-side pair, so looking for a pair
// answers for every cell at once.
bool Board::HasMerge() const {
    const std::int32_t* v = Values();
    const int cells = cellCount();
    for (int c = 0; c < size_; ++c)
        for (int r = c * size_; r + 1 < (c + 1) * size_; ++r)
            if (v[r] == v[r + 1]) return true;
    for (int i = 0; i + size_ < cells; ++i)
        if (v[i] == v[i + size_]) return true;
    return false;
}

LinkBits Board::Links() const { return LinkBits::Of(size_, Values()); }

// A small board marks both cells of every equal pair in a word, without branches, as a bot
// counts this for every board it looks at; a larger one asks cell by cell.
int Board::CountMergable() const {
    if (Inline()) return LinkBits::Count(Links().Linked());
    int count = 0;
    for (int i = 0; i < cellCount(); ++i) count += IsMergable(CellAt(size_, i)) ? 1 : 0;
    return count;
}

MergeTree Board::MergeGroup(Cell tap) const {
    MergeTree tree(cellCount());
    if (!Contains(tap)) return tree;
    Flood(tap, [&](const int* order, int at, int parent) {
        const int generation = parent < 0 ? 0 : tree[parent].generation + 1;
        tree.Push(MergeNode{CellAt(size_, order[at]), parent, generation});
    });
    return tree;
}

int Board::GroupSize(Cell tap) const {
    if (!Contains(tap)) return 0;
    int size = 0;
    Flood(tap, [&size](const int*, int, int) { ++size; });
    return size;
}

MergeResult Board::Merge(Cell tap) {
    MergeResult result;
    if (!Contains(tap) || !IsMergable(tap)) return result;
    int size = 0;
    Flood(tap, [&](const int* order, int at, int) {
        ++size;
        if (at > 0) Empty()[order[at]] = 1;
    });
    const int v = value(tap);
    result.merged = true;
    result.size = size;
    result.gain = WrappingGain(v, size, scoreModifier_);
    score_ = WrappingAdd(score_, result.gain);
    result.value = v + 1;
    Values()[Index(tap)] = result.value;
    result.won = Wins(result.value);
    if (result.won) {
        // The win turns every referenced block gold, the departing ones too, and the refill
        // that follows brings gold blocks.
        std::int32_t* values = Values();
        for (int i = 0; i < cellCount(); ++i)
            if (values[i] != kNoBlock) values[i] = kWinValue;
        spawnGold_ = true;
    }
    return result;
}

// ---- refills -----------------------------------------------------------------------------------

int Board::NewValue(SpawnDraw& draw) const { return spawnGold_ ? kWinValue : draw.Range(spawn_.min, spawn_.max); }

std::pair<int, int> Board::GetDistance(int line, int index, bool isColumnCheck) const {
    int count = 0;
    int i = index;
    if (line < 0 || line >= size_) return {0, index};
    while (i - 1 >= 0 && i - 1 < size_) {
        const Cell below = isColumnCheck ? Cell{line, i - 1} : Cell{i - 1, line};
        if (!empty(below)) break;
        ++count;
        --i;
    }
    return {count, i};
}

void Board::Refill(Gravity gravity, SpawnDraw draw, RefillPlan* plan) {
    if (gravity == Gravity::TwoSided)
        RefillTwoSided(draw, plan);
    else
        RefillColumns(draw, plan);
}

void Board::RefillColumns(SpawnDraw draw, RefillPlan* plan) {
    if (!plan) {
        Compact(Gravity::Column);
        FillEmpty(draw);
        return;
    }
    plan->Clear();
    for (int c = 0; c < size_; ++c) plan->columnSteps.push_back(RefillColumn(c, draw, plan));
}

void Board::Compact(Gravity gravity) {
    if (gravity == Gravity::TwoSided) {
        CompactTiles(nullptr);
        return;
    }
    // The column refill's queue leaves the blocks in their order at the bottom of each column.
    for (int column = 0; column < size_; ++column) {
        std::int32_t* values = Values() + static_cast<std::ptrdiff_t>(column) * size_;
        std::uint8_t* empty = Empty() + static_cast<std::ptrdiff_t>(column) * size_;
        int to = 0;
        for (int r = 0; r < size_; ++r) {
            if (empty[r]) continue;
            values[to] = values[r];
            empty[to] = 0;
            ++to;
        }
        for (; to < size_; ++to) {
            values[to] = kNoBlock;
            empty[to] = 1;
        }
    }
}

void Board::FillEmpty(SpawnDraw draw) {
    std::int32_t* values = Values();
    std::uint8_t* empty = Empty();
    for (int i = 0; i < cellCount(); ++i) {
        if (!empty[i]) continue;
        values[i] = NewValue(draw);
        empty[i] = 0;
    }
}

// The empty cells wait in a queue, lowest first. Each step fills the next one: with the lowest
// block above it, whose cell then joins the back of the queue, or else with a new block. So a
// block may fall several times, one step each, and new blocks end up above the old ones in the
// order they were drawn.
int Board::RefillColumn(int column, SpawnDraw& draw, RefillPlan* plan) {
    RowQueue queue(size_);
    for (int r = 0; r < size_; ++r)
        if (empty(Cell{column, r})) queue.push(r);
    int step = 0;
    while (!queue.empty()) {
        const Cell e{column, queue.pop()};
        int src = -1;
        for (int r = e.row + 1; r < size_ && src < 0; ++r)
            if (!empty(Cell{column, r})) src = r;
        if (src >= 0) {
            const Cell from{column, src};
            const int v = value(from);
            Remove(from);
            queue.push(src);
            Place(e, v);
            if (plan) plan->moves.push_back(RefillMove{RefillMove::Kind::Fall, from, e, step, v, RefillMove::Side::Top});
        } else {
            const int v = NewValue(draw);
            Place(e, v);
            if (plan) plan->moves.push_back(RefillMove{RefillMove::Kind::Enter, e, e, step, v, RefillMove::Side::Top});
        }
        ++step;
    }
    return step;
}

void Board::RefillTwoSided(SpawnDraw draw, RefillPlan* plan) {
    if (!plan) {
        Compact(Gravity::TwoSided);
        FillEmpty(draw);
        return;
    }
    plan->Clear();
    const int compaction = CompactTiles(plan);
    const int entry = EnterNewBlocks(draw, plan);
    if (plan) {
        plan->compactionSteps = compaction;
        plan->entrySteps = entry;
    }
}

// Every block slides down or left, whichever run of empty cells is longer (a tie goes down),
// one block at a time, the first after one step. Targets lie at lower indices, which the loop
// has passed, so each block moves at most once.
int Board::CompactTiles(RefillPlan* plan) {
    int step = 0;
    for (int c = 0; c < size_; ++c) {
        for (int r = 0; r < size_; ++r) {
            const Cell here{c, r};
            if (empty(here)) continue;
            const auto [down, downIndex] = GetDistance(c, r, true);
            const auto [left, leftIndex] = GetDistance(r, c, false);
            if (down == 0 && left == 0) continue;
            Cell target;
            if (down == 0)
                target = Cell{leftIndex, r};
            else if (left == 0)
                target = Cell{c, downIndex};
            else if (down < left)
                target = Cell{leftIndex, r};
            else
                target = Cell{c, downIndex};
            const int v = value(here);
            Remove(here);
            Place(target, v);
            ++step;
            if (plan) plan->moves.push_back(RefillMove{RefillMove::Kind::Fall, here, target, step, v, RefillMove::Side::Top});
        }
    }
    return step;
}

// New blocks enter each empty cell in column-major order, one at a time, the first after one
// step: from the right when the column has no empty cell just below its top cell, or when the
// row's run of empty cells left of its rightmost cell is longer than that run of the column;
// otherwise from the top.
int Board::EnterNewBlocks(SpawnDraw& draw, RefillPlan* plan) {
    int step = 0;
    const int n = size_;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const Cell here{c, r};
            if (!empty(here)) continue;
            const int up = GetDistance(c, n - 1, true).first;
            const int side = GetDistance(r, n - 1, false).first;
            const bool fromRight = up == 0 || (side != 0 && up < side);
            const int v = NewValue(draw);
            ++step;
            Place(here, v);
            if (plan)
                plan->moves.push_back(RefillMove{RefillMove::Kind::Enter, here, here, step, v,
                                                 fromRight ? RefillMove::Side::Right : RefillMove::Side::Top});
        }
    }
    return step;
}

// ---- a whole turn ------------------------------------------------------------------------------

TurnResult Board::Turn(Cell tap, Gravity gravity, SpawnDraw draw, RefillPlan* plan) {
    TurnResult result;
    result.merge = Merge(tap);
    if (!result.merge.merged) return result;
    Refill(gravity, draw, plan);
    if (result.merge.won)
        result.outcome = Outcome::Won;
    else if (!HasMerge())
        result.outcome = Outcome::Lost;
    return result;
}

TurnPlan Board::PlanTurn(Cell tap, Gravity gravity, SpawnDraw draw) {
    TurnPlan plan;
    plan.group = MergeGroup(tap);
    plan.merge = Merge(tap);
    if (!plan.merge.merged) return plan;
    // Every block is gold after a winning merge, so the wave's tree from the tap reaches them all.
    if (plan.merge.won) plan.goldWave = MergeGroup(tap);
    Refill(gravity, draw, &plan.refill);
    if (plan.merge.won)
        plan.outcome = Outcome::Won;
    else if (!HasMerge())
        plan.outcome = Outcome::Lost;
    return plan;
}

}  // namespace game::rules
