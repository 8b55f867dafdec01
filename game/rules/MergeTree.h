// The merge group of a tap as a breadth-first tree: every cell reached from the tapped one
// through equal side-by-side neighbours, in visiting order, each with the entry it was reached
// through and its distance from the tap. Kept inline for small boards.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "game/rules/RuleTypes.h"

namespace game::rules {

// Left without member initialisers so that a tree's inline storage costs nothing to create.
struct MergeNode {
    Cell cell;
    // Index of the entry this one was reached through; -1 for the tapped cell.
    int parentIndex;
    int generation;
};

class MergeTree {
public:
    static constexpr int kInlineNodes = 64;

    explicit MergeTree(int capacity = 0) {
        if (capacity > kInlineNodes) heap_.resize(static_cast<std::size_t>(capacity));
    }

    int Size() const { return size_; }
    const MergeNode& operator[](int i) const { return Data()[i]; }
    int GetMaxGeneration() const { return size_ > 0 ? Data()[size_ - 1].generation : 0; }
    bool Contains(Cell cell) const {
        for (int i = 0; i < size_; ++i)
            if (Data()[i].cell == cell) return true;
        return false;
    }
    const MergeNode* begin() const { return Data(); }
    const MergeNode* end() const { return Data() + size_; }

    void Push(MergeNode node) { Data()[size_++] = node; }

private:
    MergeNode* Data() { return heap_.empty() ? inline_.data() : heap_.data(); }
    const MergeNode* Data() const { return heap_.empty() ? inline_.data() : heap_.data(); }

    int size_ = 0;
    std::array<MergeNode, kInlineNodes> inline_;
    std::vector<MergeNode> heap_;
};

}  // namespace game::rules
