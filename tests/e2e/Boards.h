// The saved boards the end-to-end tests start rounds from, each built for one way a round goes:
// a merge that plays on, a last merge that loses, a pair that wins, and a board with no merge.
// They are written to the progress file, so a board here is what the player finds on start.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/io/Resources.h"
#include "game/rules/ConfiguredRules.h"

#ifndef WOBBLY_ASSETS_DIR
#error "the e2e tests need the assets folder"
#endif

namespace e2e {

// values[column][row], as the state line's "board"; 0 marks an empty tile in a saved board.
using Layout = std::vector<std::vector<int>>;

// The configured spawn range (new blocks take min .. max - 1), as the driver reads it.
inline game::rules::SpawnRange ConfiguredSpawn() {
    static const game::rules::SpawnRange range = [] {
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        return game::rules::ConfiguredSpawnRange();
    }();
    return range;
}

// The lowest value no spawn gives: a dead board is built from it upwards.
inline int High() { return ConfiguredSpawn().max; }

// A board with no two equal neighbours and no value that a spawn can give: High() to High() + 3.
inline Layout DeadHighBoard(int n = 5) {
    EXPECT_LE(High() + 3, 8) << "a dead board must leave room below the winning 9s";
    Layout b(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n)));
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) b[c][r] = High() + (c + 2 * r) % 4;
    return b;
}

// A merge the round goes on after: a checkerboard of 3 and 4 with a row of three 1s through the
// middle. Tapping (2, 2) merges exactly those three into a 2 for 1 x 3 x 5 points, and the fall
// in columns 1 and 3 makes 4 over 4, so a merge is left.
inline Layout RowOfOnes() {
    Layout b(5, std::vector<int>(5));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[c][r] = (c + r) % 2 ? 3 : 4;
    b[1][2] = b[2][2] = b[3][2] = 1;
    return b;
}

// A merge that loses: (1, 4) and (2, 4) hold the board's only pair, of High() + 1. Tapping
// (2, 4) merges them into High() + 2 for (High() + 1) x 2 x 5 points; the new block that drops
// into (1, 4) has a spawned value next to blocks of High() and more, so no merge is left.
inline Layout OneLastMerge() {
    Layout board = DeadHighBoard();
    board[1][4] = board[2][4] = High() + 1;
    return board;
}

// A merge that wins: the board's only pair, two 9s at (1, 2) and (2, 2), makes the 10 for
// 9 x 2 x 5 points.
inline Layout WinningPair() {
    Layout board = DeadHighBoard();
    board[1][2] = board[2][2] = 9;
    return board;
}

// Every tile one value: all blocks as tall as each other; of 9s, a tap wins at once.
inline Layout Uniform(int value, int n = 5) {
    return Layout(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), value));
}

// No two equal neighbours but the three 1s at (0, 0), (0, 1) and (1, 0): tapping (0, 0) merges
// them for 1 x 3 x 5 points.
inline Layout ThreeOnes() {
    return {{1, 1, 2, 3, 4}, {1, 2, 3, 4, 2}, {3, 4, 1, 2, 3}, {4, 3, 2, 1, 4}, {2, 1, 4, 3, 1}};
}

// The same with a pair of 9s at (0, 0) and (0, 1) beside nothing else equal: tapping (0, 0) wins.
inline Layout PairOfNines() {
    Layout b = ThreeOnes();
    b[0][0] = b[0][1] = 9;
    return b;
}

}  // namespace e2e
