// The merge group search: visiting order, parents and generations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/board/BoardFixture.h"
#include "game/board/TreeStruct.h"

namespace game::testing {
namespace {

// Runs the group search on boards with a known answer and compares the resulting list entry by
// entry. A test builds the board, sets the block values and only then calls Search, because the
// values decide which tiles join. Entry 0 is the start tile, with parent -1 and generation 0. A
// later entry names its parent by index in the same list and lies one generation further out. The
// last test needs no search: it calls the static Contains on a list made by hand.
class TreeStructTest : public BoardFixture {
protected:
    TreeStruct<Tile> Search(int c, int r) { return TreeStruct<Tile>(grid().Tiles(), tile(c, r)); }

    struct Expected {
        int c, r, parent, generation;
    };
    static void ExpectTree(const TreeStruct<Tile>& tree, const std::vector<Expected>& expected) {
        // A size mismatch leaves this helper before expected[i] could run past its end. It returns
        // only from the helper, so the calling test goes on.
        ASSERT_EQ(tree.Size(), static_cast<int>(expected.size()));
        for (int i = 0; i < tree.Size(); ++i) {
            const Expected& e = expected[i];
            EXPECT_EQ(tree[i].data->TileIndex(), engine::IVec2(e.c, e.r)) << "entry " << i;
            EXPECT_EQ(tree[i].parentIndex, e.parent) << "entry " << i;
            EXPECT_EQ(tree[i].generation, e.generation) << "entry " << i;
        }
    }
};

// Tile (3,1) touches both (3,2), entry 2, and (2,1), entry 3. Entry 2 was appended first, so it
// becomes the parent.
TEST_F(TreeStructTest, BreadthFirstExampleTakesTheParentAppendedFirst) {
    Build();
    FillAll(1);
    for (auto [c, r] : {std::pair{2, 2}, {1, 2}, {3, 2}, {2, 1}, {3, 1}}) tile(c, r).GetBlock()->value = 3;
    const TreeStruct<Tile> tree = Search(2, 2);
    ExpectTree(tree, {{2, 2, -1, 0}, {1, 2, 0, 1}, {3, 2, 0, 1}, {2, 1, 0, 1}, {3, 1, 2, 2}});
    EXPECT_EQ(tree.GetMaxGeneration(), 2);
}

TEST_F(TreeStructTest, LoneTileIsItsOwnGroup) {
    Build();
    Fill({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
    const TreeStruct<Tile> tree = Search(2, 2);
    ExpectTree(tree, {{2, 2, -1, 0}});
    EXPECT_EQ(tree.GetMaxGeneration(), 0);
}

TEST_F(TreeStructTest, FullBoardGenerationsAreManhattanDistances) {
    // The starts are a centre, a corner and an off-centre cell on a larger board. For the last,
    // the farthest corner is 12 columns and 11 rows away, so the highest generation is 23.
    for (const auto& [size, c0, r0] : {std::tuple{5, 2, 2}, {5, 0, 4}, {16, 3, 11}}) {
        Build({.gridSize = size});
        FillAll(6);
        const TreeStruct<Tile> tree = Search(c0, r0);
        ASSERT_EQ(tree.Size(), size * size);
        std::set<const Tile*> seen;
        int lastGeneration = 0;
        for (int i = 0; i < tree.Size(); ++i) {
            const Node<Tile> n = tree[i];
            const engine::IVec2 at = n.data->TileIndex();
            EXPECT_TRUE(seen.insert(n.data).second) << "each tile once";
            EXPECT_EQ(n.generation, std::abs(at.x - c0) + std::abs(at.y - r0));
            // Entries sorted by generation are what makes the search breadth first; a depth-first
            // walk would fall back to lower ones.
            EXPECT_GE(n.generation, lastGeneration) << "generations never fall";
            lastGeneration = n.generation;
            // The start tile has parent -1, which must not be used as an index below.
            if (i == 0) continue;
            // A parent stands before its child in the list. The check stops the test here, as the
            // next line reads the tree at that index.
            ASSERT_LT(n.parentIndex, i);
            const Node<Tile> p = tree[n.parentIndex];
            EXPECT_EQ(p.generation, n.generation - 1);
            EXPECT_EQ(std::abs(p.data->TileIndex().x - at.x) + std::abs(p.data->TileIndex().y - at.y), 1);
        }
        EXPECT_EQ(tree.GetMaxGeneration(), std::max(c0, size - 1 - c0) + std::max(r0, size - 1 - r0));
    }
}

TEST_F(TreeStructTest, RingIsReachedFromBothSidesKeepingTheFirstParent) {
    Build();
    // A ring of 4s around (2,2), which is 7; everything else is 1 or 2 so it stays outside.
    Fill({{1, 2, 1, 2, 1}, {2, 4, 4, 4, 2}, {1, 4, 7, 4, 1}, {2, 4, 4, 4, 2}, {1, 2, 1, 2, 1}});
    // Starting on the left side splits the ring into two arms that meet at (3,2). Both (3,1),
    // entry 5, and (3,3), entry 6, are of generation 3, so list order decides, and the tile
    // appears once among the eight.
    const TreeStruct<Tile> tree = Search(1, 2);
    // From (1,2): down (1,1) and up (1,3); then (2,1) under (1,1), (2,3) under (1,3); then
    // (3,1) and (3,3); the far side (3,2) is met from (3,1) first.
    ExpectTree(tree, {{1, 2, -1, 0},
                      {1, 1, 0, 1},
                      {1, 3, 0, 1},
                      {2, 1, 1, 2},
                      {2, 3, 2, 2},
                      {3, 1, 3, 3},
                      {3, 3, 4, 3},
                      {3, 2, 5, 4}});
}

TEST_F(TreeStructTest, BlocklessStartGathersTheBlocklessTiles) {
    Build();
    // A 0 leaves the cell without a block. Tile (4,4) is blockless too but touches none of the
    // others, so it stays out of the group.
    Fill({{1, 1, 1, 1, 1}, {1, 0, 0, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}});
    const TreeStruct<Tile> tree = Search(1, 1);
    ExpectTree(tree, {{1, 1, -1, 0}, {1, 2, 0, 1}, {2, 2, 1, 2}});
}

TEST_F(TreeStructTest, BorderStartDoesNotWrap) {
    Build();
    // The other corners also hold 3, so a step left or down that wrapped round the edge would add
    // (4,0) or (0,4).
    Fill({{3, 3, 1, 2, 3}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {3, 1, 2, 1, 3}});
    const TreeStruct<Tile> tree = Search(0, 0);
    ExpectTree(tree, {{0, 0, -1, 0}, {0, 1, 0, 1}});
}

// The second query swaps column and row, so a comparison that mixed up the two would wrongly find
// it.
TEST_F(TreeStructTest, ContainsComparesTileIndices) {
    Build();
    std::vector<Node<Tile>> set{Node<Tile>(&tile(1, 2), -1, 0)};
    EXPECT_TRUE(TreeStruct<Tile>::Contains(set, tile(1, 2)));
    EXPECT_FALSE(TreeStruct<Tile>::Contains(set, tile(2, 1)));
}

}  // namespace
}  // namespace game::testing
