// The merge group of a tapped tile: a breadth-first search tree over equal-valued side-by-side
// neighbours, kept as a list in visiting order with each entry's parent and generation.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/Tile.h"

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

    // Declared first: the constructor's search reads it.
    std::array<engine::IVec2, 4> checkDirections{engine::IVec2{-1, 0}, engine::IVec2{1, 0}, engine::IVec2{0, -1},
                                                 engine::IVec2{0, 1}};

public:
    using Matrix = std::vector<std::vector<T*>>;

    TreeStruct() = default;
    TreeStruct(const Matrix& matrix, const T& tile) : tree(BFS(matrix, tile)) {}

    // The search. Membership is kept in a table over the matrix instead of a scan of the result,
    // and a tile is queued only once (the first queued entry of a tile is always the one that a
    // first-in-first-out queue hands out first), so the result and its order are those of a
    // plain search that tests membership on dequeue, at a cost linear in the board.
    std::vector<Node<T>> BFS(const Matrix& matrix, const T& tile) const {
        std::vector<Node<T>> result;
        const int length = static_cast<int>(matrix.size());
        const engine::IVec2 start = tile.TileIndex();
        if (!InBounds(start, length)) return result;
        T* root = At(matrix, start);
        if (!root) return result;

        std::vector<char> queued(static_cast<std::size_t>(length) * static_cast<std::size_t>(length), 0);
        std::deque<Node<T>> queue;
        queue.emplace_back(root, -1, 0);
        queued[Slot(start, length)] = 1;
        const int v = root->TileValue();

        while (!queue.empty()) {
            Node<T> e = queue.front();
            queue.pop_front();
            result.push_back(e);
            const int p = static_cast<int>(result.size()) - 1;
            const engine::IVec2 at = e.data->TileIndex();
            for (const engine::IVec2& d : checkDirections) {
                const engine::IVec2 n{at.x + d.x, at.y + d.y};
                if (!InBounds(n, length)) continue;
                T* neighbour = At(matrix, n);
                if (!neighbour || queued[Slot(n, length)]) continue;
                if (neighbour->TileValue() != v) continue;
                queued[Slot(n, length)] = 1;
                queue.emplace_back(neighbour, p, e.generation + 1);
            }
        }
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
    static std::size_t Slot(engine::IVec2 i, int length) {
        return static_cast<std::size_t>(i.x) * static_cast<std::size_t>(length) + static_cast<std::size_t>(i.y);
    }
    static T* At(const Matrix& matrix, engine::IVec2 i) {
        const auto& column = matrix[static_cast<std::size_t>(i.x)];
        return static_cast<std::size_t>(i.y) < column.size() ? column[static_cast<std::size_t>(i.y)] : nullptr;
    }

};

}  // namespace game
