// The links of a small board, the side-by-side pairs of equal values, as the bits of two words
// (bit i for the cell at index i, cell (c, r) at c x size + r): a group then grows by whole sets
// of cells at once instead of cell by cell, which is what a bot that floods every group of every
// board it looks at spends its time on.
#pragma once

#include <cstdint>

namespace game::rules {

class LinkBits {
public:
    // A board of up to this many cells fits a word.
    static constexpr int kMaxCells = 64;

    // The links of a size x size board of at most kMaxCells cells, its values column after
    // column. Without branches: whether two neighbours match is a coin toss no predictor learns.
    template <class Value>
    static LinkBits Of(int size, const Value* values) {
        LinkBits links;
        links.size_ = size;
        const int cells = size * size;
        for (int c = 0; c < size; ++c)
            for (int i = c * size; i + 1 < (c + 1) * size; ++i)
                links.up_ |= static_cast<std::uint64_t>(values[i] == values[i + 1]) << i;
        for (int i = 0; i + size < cells; ++i) links.right_ |= static_cast<std::uint64_t>(values[i] == values[i + size]) << i;
        return links;
    }

    bool any() const { return (up_ | right_) != 0; }

    // The cells with an equal neighbour: the members of the groups of two or more.
    std::uint64_t Linked() const { return up_ | up_ << 1 | right_ | right_ << size_; }

    // The cells and the equal neighbours they are linked to.
    std::uint64_t Grow(std::uint64_t cells) const {
        return cells | (cells & up_) << 1 | (cells >> 1 & up_) | (cells & right_) << size_ | (cells >> size_ & right_);
    }

    // The group of the cells in `seed`: every cell that links lead to from them.
    std::uint64_t Group(std::uint64_t seed) const {
        for (;;) {
            const std::uint64_t grown = Grow(seed);
            if (grown == seed) return seed;
            seed = grown;
        }
    }

    // Counted by hand: without a popcount instruction in the target, std::popcount is a call.
    static constexpr int Count(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((x * 0x0101010101010101ull) >> 56);
    }

private:
    int size_ = 0;
    // Bit i: the cell at i and the one above it (i + 1, same column) are equal.
    std::uint64_t up_ = 0;
    // Bit i: the cell at i and the one to its right (i + size) are equal.
    std::uint64_t right_ = 0;
};

}  // namespace game::rules
