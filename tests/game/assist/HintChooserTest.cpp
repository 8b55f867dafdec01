// The largest-group hint and its group search.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/assist/HintChooser.h"

namespace {

using game::BoardValues;

TEST(HintChooser, GroupSizesFollowEqualNeighboursOnly) {
    // values[column][row]; 0 is an empty tile.
    const BoardValues b{{1, 1, 2}, {3, 1, 2}, {0, 1, 2}};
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
    for (const auto& c : cases) EXPECT_EQ(hint.Choose(c.board, {1, 5}, game::rules::Gravity::Column), c.tile);
}

TEST(HintChooser, TheStrongHintTakesAWinAndShowsTheSameTileForTheSameBoard) {
    game::StrongHint hint;
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    // A pair of 9s among small blocks that merge too: the win is the move.
    const BoardValues nines{{9, 9, 2, 3, 4}, {1, 2, 3, 4, 2}, {1, 4, 1, 2, 3}, {4, 3, 2, 1, 4}, {2, 1, 4, 3, 1}};
    const auto won = hint.Choose(nines, {1, 5}, game::rules::Gravity::Column);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->x, 0);
    EXPECT_TRUE(won->y == 0 || won->y == 1);
    const BoardValues open{{1, 1, 2, 3, 4}, {1, 2, 2, 4, 2}, {3, 4, 1, 2, 3}, {4, 3, 3, 1, 4}, {2, 1, 3, 3, 1}};
    EXPECT_EQ(hint.Choose(open, {1, 5}, game::rules::Gravity::Column), hint.Choose(open, {1, 5}, game::rules::Gravity::Column));
    const BoardValues dead{{1, 2, 1}, {2, 1, 2}, {1, 2, 1}};
    EXPECT_FALSE(hint.Choose(dead, {1, 5}, game::rules::Gravity::Column));
}

TEST(HintChooser, TheStrongHintOnALargeBoardIsATapThatMergesAndTheSameEachTime) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    engine::Random random(3);
    for (const int size : {16, 64}) {
        BoardValues values(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size)));
        for (auto& column : values)
            for (int& value : column) value = random.Range(1, 5);
        game::StrongHint hint;
        const auto tile = hint.Choose(values, {1, 5}, game::rules::Gravity::Column);
        ASSERT_TRUE(tile) << size;
        EXPECT_GE(game::GroupSize(values, tile->x, tile->y), 2) << size;
        EXPECT_EQ(game::StrongHint().Choose(values, {1, 5}, game::rules::Gravity::Column), tile) << size;
    }
}

}  // namespace
