// The one equal-neighbour scan and the one breadth-first group search of the game, over any
// square of values addressed column after column (cell (c, r) at c x size + r): the rules value,
// the animated board's tiles and the hint all run these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/MergeTree.h"
#include "game/rules/RuleTypes.h"

namespace game::rules {

inline int CellIndex(int size, Cell cell) { return cell.column * size + cell.row; }
inline Cell CellAt(int size, int index) { return Cell{index / size, index % size}; }

// Calls visit(neighbourIndex) for each side-by-side neighbour of the cell at `index` inside a
// size x size board whose value equals the cell's, in the order left, right, down, up (the
// order of kDirections); a visit that returns false ends the scan. valueAt(index) gives a
// cell's value.
template <class ValueAt, class Visit>
void ForEachEqualNeighbour(int size, int index, const ValueAt& valueAt, Visit&& visit) {
    const int c = index / size, r = index % size;
    const int around[4] = {c > 0 ? index - size : -1, c + 1 < size ? index + size : -1, r > 0 ? index - 1 : -1,
                           r + 1 < size ? index + 1 : -1};
    const auto v = valueAt(index);
    for (const int n : around)
        if (n >= 0 && valueAt(n) == v && !visit(n)) return;
}

template <class ValueAt>
bool HasEqualNeighbour(int size, int index, const ValueAt& valueAt) {
    bool found = false;
    ForEachEqualNeighbour(size, index, valueAt, [&found](int) { return !(found = true); });
    return found;
}

// The tap's group, breadth first: fills `order` with the group's cell indices in visiting order
// and returns its size; reach(position, parentPosition) is told of each cell as it joins (-1
// for the tapped cell). Each cell is queued once, when first reached: with a first-in-first-out
// queue that first entry is the one handed out first, so the order and parents are those of a
// search that tests membership when it dequeues, and the queue itself is the result. `seen`
// holds size x size clear flags.
template <class ValueAt, class Reach>
int FloodGroup(int size, int tap, const ValueAt& valueAt, std::uint8_t* seen, int* order, Reach&& reach) {
    int count = 0;
    order[count++] = tap;
    seen[tap] = 1;
    reach(0, -1);
    for (int p = 0; p < count; ++p)
        ForEachEqualNeighbour(size, order[p], valueAt, [&](int n) {
            if (!seen[n]) {
                seen[n] = 1;
                order[count] = n;
                reach(count++, p);
            }
            return true;
        });
    return count;
}

// The group as a merge tree, with each member's parent and generation; here valueAt(Cell)
// gives a cell's value.
template <class ValueAt>
MergeTree BreadthFirstGroup(int size, Cell tap, const ValueAt& valueAt) {
    MergeTree tree(size * size);
    if (tap.column < 0 || tap.row < 0 || tap.column >= size || tap.row >= size) return tree;
    const auto cells = static_cast<std::size_t>(size * size);
    std::vector<std::uint8_t> seen(cells, 0);
    std::vector<int> order(cells);
    const auto byIndex = [&valueAt, size](int i) { return valueAt(CellAt(size, i)); };
    FloodGroup(size, CellIndex(size, tap), byIndex, seen.data(), order.data(), [&](int at, int parent) {
        const int generation = parent < 0 ? 0 : tree[parent].generation + 1;
        tree.Push(MergeNode{CellAt(size, order[static_cast<std::size_t>(at)]), parent, generation});
    });
    return tree;
}

}  // namespace game::rules
