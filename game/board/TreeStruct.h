// The merge group of a tapped tile: a breadth-first search tree over equal-valued side-by-side
// neighbours, kept as a list in visiting order with each entry's parent and generation.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/Tile.h"
#include "game/rules/Neighbours.h"

namespace game {

template <class T>
struct Node {
    Node() = default;
    Node(T* newData, int newParentIndex, int newGeneration)
        : data(newData), parentIndex(newParentIndex), generation(newGeneration) {}

    T* data = nullptr;
    int parentIndex = -1;
    int generation = 0;
};

template <class T>
class TreeStruct {
    static_assert(std::is_base_of_v<Tile, T>, "the search reads tile indices and values");

public:
    using Matrix = std::vector<std::vector<T*>>;

    TreeStruct() = default;
    TreeStruct(const Matrix& matrix, const T& tile) : tree(BFS(matrix, tile)) {}

    // The search is the rules' breadth-first group over the matrix's tile values; this maps its
    // cells back to the matrix's tiles.
    std::vector<Node<T>> BFS(const Matrix& matrix, const T& tile) const {
        std::vector<Node<T>> result;
        const int length = static_cast<int>(matrix.size());
        const engine::IVec2 start = tile.TileIndex();
        if (!InBounds(start, length) || !At(matrix, start)) return result;
        // A missing tile matches nothing, not even another missing one.
        const auto valueAt = [&matrix](rules::Cell c) {
            const T* t = At(matrix, engine::IVec2{c.column, c.row});
            return t ? t->TileValue() : std::numeric_limits<int>::min();
        };
        const rules::MergeTree group = rules::BreadthFirstGroup(length, rules::Cell{start.x, start.y}, valueAt);
        result.reserve(static_cast<std::size_t>(group.Size()));
        for (const rules::MergeNode& n : group)
            result.emplace_back(At(matrix, engine::IVec2{n.cell.column, n.cell.row}), n.parentIndex, n.generation);
        return result;
    }

    int Size() const { return static_cast<int>(tree.size()); }
    Node<T> operator[](int i) const { return tree.at(static_cast<std::size_t>(i)); }
    Node<T>& operator[](int i) { return tree.at(static_cast<std::size_t>(i)); }

    int GetMaxGeneration() const {
        int best = 0;
        for (const Node<T>& n : tree) best = std::max(best, n.generation);
        return best;
    }

    // By tile index, not by identity.
    static bool Contains(const std::vector<Node<T>>& set, const T& data) {
        const engine::IVec2 index = data.TileIndex();
        return std::any_of(set.begin(), set.end(),
                           [&](const Node<T>& n) { return n.data && n.data->TileIndex() == index; });
    }

    std::vector<Node<T>> tree;

private:
    static bool InBounds(engine::IVec2 i, int length) { return i.x >= 0 && i.x < length && i.y >= 0 && i.y < length; }
    static T* At(const Matrix& matrix, engine::IVec2 i) {
        const auto& column = matrix[static_cast<std::size_t>(i.x)];
        return static_cast<std::size_t>(i.y) < column.size() ? column[static_cast<std::size_t>(i.y)] : nullptr;
    }

};

}  // namespace game
