// The largest-group hint and its group search.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/assist/HintChooser.h"
#include "game/rules/Board.h"

namespace {

// values[column][row]; 0 is an empty tile.
using BoardValues = std::vector<std::vector<int>>;

// Turns literal tables into boards and puts them to GroupSize and to the two hint choosers. The
// outer index is the column, so each inner list in a table is one board column read by rising row.
// The board is square with as many rows as the table has columns, so every inner list must be at
// least that long. Zeros are not placed and stay empty tiles. A chooser returns a tile of the
// group to tap, or nothing when no two equal blocks touch.
game::rules::Board Of(const BoardValues& values) {
    game::rules::Board board(static_cast<int>(values.size()), {1, 5}, 5);
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r)
            if (const int v = values[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]; v > 0) board.Place({c, r}, v);
    return board;
}

TEST(HintChooser, GroupSizesFollowEqualNeighboursOnly) {
    // The 1s at (0,0), (0,1), (1,1) and (2,1) join into four, and the 2s fill row 2 across three
    // columns. The 3 at (1,0) touches no equal block, so it counts only itself.
    const game::rules::Board b = Of({{1, 1, 2}, {3, 1, 2}, {0, 1, 2}});
    EXPECT_EQ(game::GroupSize(b, 0, 0), 4);
    EXPECT_EQ(game::GroupSize(b, 2, 2), 3);
    EXPECT_EQ(game::GroupSize(b, 1, 0), 1);
    EXPECT_EQ(game::GroupSize(b, 2, 0), 0) << "an empty tile";
    EXPECT_EQ(game::GroupSize(b, 3, 0), 0) << "off the board";
}

TEST(HintChooser, TheLargestGroupWinsThenTheHigherValueThenTheFirstTile) {
    game::LargestGroupHint hint;
    const struct {
        BoardValues board;
        std::optional<engine::IVec2> tile;
    } cases[] = {
        {{{1, 1, 2}, {3, 1, 2}, {4, 1, 2}}, engine::IVec2{0, 0}},  // four 1s over three 2s
        {{{1, 1, 3}, {2, 2, 3}, {4, 5, 6}}, engine::IVec2{0, 2}},  // three pairs: the 3s are highest
        {{{2, 2, 1}, {1, 3, 2}, {3, 1, 3}}, engine::IVec2{0, 0}},  // one pair only
        {{{1, 2, 1}, {2, 1, 2}, {1, 2, 1}}, std::nullopt},         // nothing merges
    };
    // The hint names the group's first tile, going through columns and then rows: the pair of 3s
    // lies at (0,2) and (1,2), and (0,2) is expected.
    for (const auto& c : cases) EXPECT_EQ(hint.Choose(Of(c.board), game::rules::Gravity::Column), c.tile);
}

TEST(HintChooser, TheStrongHintTakesAWinAndShowsTheSameTileForTheSameBoard) {
    game::StrongHint hint;
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    // A pair of 9s among small blocks that merge too: the win is the move.
    const BoardValues nines{{9, 9, 2, 3, 4}, {1, 2, 3, 4, 2}, {1, 4, 1, 2, 3}, {4, 3, 2, 1, 4}, {2, 1, 4, 3, 1}};
    const auto won = hint.Choose(Of(nines), game::rules::Gravity::Column);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->x, 0);
    // A tap on either 9 merges the same pair, so both rows are accepted.
    EXPECT_TRUE(won->y == 0 || won->y == 1);
    const BoardValues open{{1, 1, 2, 3, 4}, {1, 2, 2, 4, 2}, {3, 4, 1, 2, 3}, {4, 3, 3, 1, 4}, {2, 1, 3, 3, 1}};
    // One object is asked twice, so nothing it keeps from one call may change the next answer.
    EXPECT_EQ(hint.Choose(Of(open), game::rules::Gravity::Column), hint.Choose(Of(open), game::rules::Gravity::Column));
    const BoardValues dead{{1, 2, 1}, {2, 1, 2}, {1, 2, 1}};
    EXPECT_FALSE(hint.Choose(Of(dead), game::rules::Gravity::Column));
}

TEST(HintChooser, TheStrongHintOnALargeBoardIsATapThatMergesAndTheSameEachTime) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    // The fixed seed gives the same boards in each run. Both sizes draw from this one generator,
    // so changing the first size changes the values of the second board too.
    engine::Random random(3);
    for (const int size : {16, 64}) {
        BoardValues values(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size)));
        for (auto& column : values)
            for (int& value : column) value = random.Range(1, 5);
        game::StrongHint hint;
        const game::rules::Board board = Of(values);
        const auto tile = hint.Choose(board, game::rules::Gravity::Column);
        ASSERT_TRUE(tile) << size;
        // A group of two is the smallest that merges.
        EXPECT_GE(game::GroupSize(board, tile->x, tile->y), 2) << size;
        // A new object must agree with the used one, so the answer may depend only on the board
        // and the gravity.
        EXPECT_EQ(game::StrongHint().Choose(board, game::rules::Gravity::Column), tile) << size;
    }
}

}  // namespace
