// The small words the rules speak in: a cell, the two gravities, the spawn range, a round's
// outcome, and the order in which neighbours are looked at.
#pragma once

#include <array>

namespace game::rules {

// A cell of the board: x is the column, y the row, both from 0.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

enum class Gravity { Column, TwoSided };

// New blocks take a uniform value in [min, max): max is excluded, as in the configuration.
struct SpawnRange {
    int min = 1;
    int max = 5;
    bool operator==(const SpawnRange&) const = default;
};

enum class Outcome { Playing, Won, Lost };

// Left, right, down, up: every neighbour scan of the board goes in this order.
inline constexpr std::array<Cell, 4> kDirections{Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}};

}  // namespace game::rules
