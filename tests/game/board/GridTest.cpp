// The board's geometry and neighbour queries.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/board/BoardFixture.h"

namespace game::testing {
namespace {

// Checks where the grid places its tiles, what a fresh tile reports and which neighbours count as
// equal. Each test calls Build() first, since the tiles exist only after it, and then sets values
// with Fill, FillAll or Place where it needs them. A Fill layout lists columns from the left, each
// from its lowest row up. Neighbours match by value, and a tile without a block has the value -1.
class GridTest : public BoardFixture {};

// On each axis the middle cell is 2, so z is r - 2 and x is c - 2 + 0.25: column 0 gives -1.75.
// These quarters are exact in a float, which is why plain equality works here.
TEST_F(GridTest, FiveByFiveCellsSitAQuarterTileRightOfTheContainer) {
    Build();
    const float xs[] = {-1.75f, -0.75f, 0.25f, 1.25f, 2.25f};
    const float zs[] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    ASSERT_EQ(grid().Tiles().size(), 5u);
    for (int c = 0; c < 5; ++c) {
        ASSERT_EQ(grid().Tiles()[c].size(), 5u);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(tile(c, r).TilePosition(), engine::Vec3(xs[c], 0.0f, zs[r]));
            EXPECT_EQ(tile(c, r).transform().position(), tile(c, r).TilePosition());
            EXPECT_EQ(tile(c, r).TileIndex(), engine::IVec2(c, r));
            EXPECT_TRUE(tile(c, r).IsTileEmpty());
            EXPECT_EQ(tile(c, r).TileValue(), -1);
        }
    }
}

// Row z is the container's y plus r - 2, so height 3 puts row 0 at 1. The depth of 7 has no
// effect, and the tiles' own y stays 0.
TEST_F(GridTest, RowsFollowTheContainersHeightNotItsDepth) {
    Build({.containerPosition = {0.0f, 3.0f, 7.0f}});
    const float xs[] = {-1.75f, -0.75f, 0.25f, 1.25f, 2.25f};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(tile(c, r).TilePosition(), engine::Vec3(xs[c], 0.0f, 1.0f + static_cast<float>(r)));
    // The tiles hang under a "Tile container" child of the board's container.
    engine::Transform* holder = tile(0, 0).transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "Tile container");
    EXPECT_EQ(holder->parent(), parts.container.get());
}

TEST_F(GridTest, SizeBelowOneBuildsNoTiles) {
    Build({.gridSize = 0});
    EXPECT_TRUE(grid().Tiles().empty());
    EXPECT_EQ(grid().TileAt(0, 0), nullptr);
}

TEST_F(GridTest, NeighboursAreScannedLeftRightDownUpAndNeverWrap) {
    Build();
    // Only the candidates inside the board count: a corner has two, an edge three, an inner four.
    struct Case {
        int c, r;
        int expected;
    };
    // With one value everywhere no neighbour is filtered out by value, so the size of the result
    // is the number of neighbours on the board.
    FillAll(1);
    for (const Case& k : {Case{0, 0, 2}, Case{4, 4, 2}, Case{2, 0, 3}, Case{0, 2, 3}, Case{2, 2, 4}}) {
        EXPECT_EQ(grid().CheckNeigbors(tile(k.c, k.r)).size(), static_cast<std::size_t>(k.expected))
            << k.c << "," << k.r;
    }
}

TEST_F(GridTest, EqualRightAndBelowComeBackInThatOrder) {
    Build();
    Fill({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 1}, {2, 5, 5, 4, 6}, {7, 8, 5, 3, 2}, {4, 6, 7, 1, 8}});
    // (2,2) is 5; its right (3,2) and below (2,1) are 5 too; left (1,2) is 8, up (2,3) is 4.
    const auto found = grid().CheckNeigbors(tile(2, 2));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &tile(3, 2));
    EXPECT_EQ(found[1], &tile(2, 1));
    EXPECT_TRUE(grid().IsTileMergable(tile(2, 2)));
    // Tile (0,0) holds 1, while its two neighbours hold 6 on the right and 2 above.
    EXPECT_FALSE(grid().IsTileMergable(tile(0, 0)));
}

TEST_F(GridTest, TilesWithoutBlocksMatchEachOther) {
    Build();
    StandIn();
    EXPECT_TRUE(grid().IsTileMergable(tile(1, 1)));
    Place(0, 0, 3);
    EXPECT_EQ(tile(0, 0).TileValue(), 3);
    EXPECT_FALSE(tile(0, 0).IsTileEmpty());
    // Both neighbours of (0,0) still read -1, which no longer equals its 3.
    EXPECT_FALSE(grid().IsTileMergable(tile(0, 0)));
    EXPECT_TRUE(grid().IsTileMergable(tile(1, 0))) << "(2,0) has no block either";
}

TEST_F(GridTest, EmptyFlagAndReferenceAreIndependent) {
    Build();
    Block& b = Place(1, 1, 4);
    EXPECT_EQ(b.transform().parent(), &tile(1, 1).transform());
    // Detaching clears the flag and the reference together, so the value falls back to -1. During
    // a merge the two can differ: a tile flagged empty may still report its departing block.
    tile(1, 1).DeattachBlock();
    EXPECT_TRUE(tile(1, 1).IsTileEmpty());
    EXPECT_EQ(tile(1, 1).GetBlock(), nullptr);
    EXPECT_EQ(tile(1, 1).TileValue(), -1);
    EXPECT_EQ(b.transform().parent(), &tile(1, 1).transform()) << "detaching keeps the parent";
}

}  // namespace
}  // namespace game::testing
