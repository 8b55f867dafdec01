// Gravity and refill on the board's data: which block ends where, entry points, reported times.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <tuple>

#include "game/board/BoardFixture.h"
#include "game/connections/Connection.h"
#include "game/connections/Link.h"

namespace game::testing {
namespace {

class GravityTest : public BoardFixture {
protected:
    static constexpr float t = 0.2f;  // the move time the board uses in these tests
};

TEST_F(GravityTest, ColumnWithRowsOneAndThreeEmptyKeepsItsOrderAndTakesSixSteps) {
    Build();
    FillAll(1);
    Block* old0 = block(2, 0);
    Block* old2 = block(2, 2);
    Block* old4 = block(2, 4);
    Vacate(2, 1);
    Vacate(2, 3);
    const float seconds = grid().UpdateColumnGravity(2);
    EXPECT_FLOAT_EQ(seconds, 6 * t + 0.1f);
    EXPECT_EQ(block(2, 0), old0);
    EXPECT_EQ(block(2, 1), old2);
    EXPECT_EQ(block(2, 2), old4);
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(tile(2, r).IsTileEmpty());
    for (Block* fresh : {block(2, 3), block(2, 4)}) {
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old0);
        EXPECT_NE(fresh, old2);
        EXPECT_NE(fresh, old4);
        // New blocks start 2 x gridSize beyond the column's top tile.
        EXPECT_EQ(fresh->transform().position(), tile(2, 4).TilePosition() + engine::Vec3(0, 0, 10));
    }
    EXPECT_NE(block(2, 3), block(2, 4));
}

TEST_F(GravityTest, ColumnExampleMovesFollowOneAnotherStepByStep) {
    Build();
    FillAll(1);
    Block* old2 = block(2, 2);
    Block* old4 = block(2, 4);
    Vacate(2, 1);
    Vacate(2, 3);
    const double t0 = Now();
    grid().UpdateColumnGravity(2);
    Block* first = block(2, 3);
    Block* second = block(2, 4);
    const auto z = [&](Block* b) { return b->transform().position().z; };
    const auto rowZ = [&](int r) { return tile(2, r).TilePosition().z; };
    const float entryZ = rowZ(4) + 10.0f;
    // Step 0: row 2 falls to row 1. Step 1 and 2: row 4 falls to 3, then on to 2.
    StepTo(t0 + 0.5 * t);
    EXPECT_NEAR(z(old2), (rowZ(2) + rowZ(1)) / 2, 0.06f);
    EXPECT_FLOAT_EQ(z(old4), rowZ(4));
    StepTo(t0 + 1.5 * t);
    EXPECT_NEAR(z(old4), (rowZ(4) + rowZ(3)) / 2, 0.06f);
    StepTo(t0 + 2.5 * t);
    EXPECT_NEAR(z(old4), (rowZ(3) + rowZ(2)) / 2, 0.06f);
    // Tolerances: a frame of motion either side (an entering block covers 0.5 units a frame).
    // Step 3: a new block enters row 4; step 4: it falls on to row 3; step 5: a second enters.
    StepTo(t0 + 2.9 * t);
    EXPECT_FLOAT_EQ(z(first), entryZ);
    StepTo(t0 + 3.5 * t);
    EXPECT_NEAR(z(first), (entryZ + rowZ(4)) / 2, 0.55f);
    StepTo(t0 + 4.5 * t);
    EXPECT_NEAR(z(first), (rowZ(4) + rowZ(3)) / 2, 0.06f);
    EXPECT_FLOAT_EQ(z(second), entryZ);
    StepTo(t0 + 5.5 * t);
    EXPECT_NEAR(z(second), (entryZ + rowZ(4)) / 2, 0.55f);
    StepTo(t0 + 6 * t + 0.02);
    for (int r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(z(block(2, r)), rowZ(r));
}

TEST_F(GravityTest, AFallingBlockLosesItsLinksWhenItStartsToFall) {
    Build();
    FillAll(1);
    Block* low = block(3, 2);   // falls at once
    Block* high = block(3, 4);  // falls one step later
    links().AddConnection(low, block(2, 2));
    links().AddConnection(high, block(2, 4));
    links().AddConnection(block(0, 0), block(0, 1));
    Vacate(3, 1);
    grid().UpdateColumnGravity(3);
    EXPECT_EQ(links().connectionCount(), 3u) << "nothing vanishes before the move starts";
    Step(dt);
    EXPECT_EQ(links().GetLink(Connection(low, block(2, 2))), nullptr);
    EXPECT_NE(links().GetLink(Connection(high, block(2, 4))), nullptr);
    StepTo(Now() + 2 * t);
    EXPECT_EQ(links().connectionCount(), 1u) << "links of blocks that stay are kept";
}

TEST_F(GravityTest, ColumnWithoutGapsReportsZeroAndEmptyColumnFillsBottomUp) {
    Build();
    FillAll(2);
    EXPECT_EQ(grid().UpdateColumnGravity(0), 0.0f);
    for (int r = 0; r < 5; ++r) Vacate(1, r);
    EXPECT_FLOAT_EQ(grid().UpdateColumnGravity(1), 5 * t + 0.1f);
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(tile(1, r).IsTileEmpty());
}

TEST_F(GravityTest, GetDistanceCountsTheEmptyRunBelowAPosition) {
    Build();
    FillAll(1);
    Vacate(3, 1);
    Vacate(3, 2);
    EXPECT_EQ(grid().GetDistance(3, 3, true), std::make_pair(2, 1));
    EXPECT_EQ(grid().GetDistance(3, 2, true), std::make_pair(1, 1)) << "the start itself is never examined";
    EXPECT_EQ(grid().GetDistance(3, 0, true), std::make_pair(0, 0));
    // Along row 1 from column 4: column 3 is empty, column 2 is not.
    EXPECT_EQ(grid().GetDistance(1, 4, false), std::make_pair(1, 3));
}

TEST_F(GravityTest, TwoSidedCompactionPicksTheLongerRunAndATieGoesDown) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> emptied;
        engine::IVec2 target;
    };
    // The examined block sits in the top row, so no block above a gap moves before it does.
    const engine::IVec2 mover{2, 4};
    const Case cases[] = {
        {"two below, two left: a tie goes down", {{2, 3}, {2, 2}, {1, 4}, {0, 4}}, {2, 2}},
        {"one below, two left: left", {{2, 3}, {1, 4}, {0, 4}}, {0, 4}},
        {"two below, one left: down", {{2, 3}, {2, 2}, {1, 4}}, {2, 2}},
        {"only left", {{1, 4}}, {1, 4}},
        {"only below", {{2, 3}}, {2, 3}},
    };
    for (const Case& k : cases) {
        Build();
        FillAll(1);
        for (auto [c, r] : k.emptied) Vacate(c, r);
        Block* moving = block(mover.x, mover.y);
        grid().CompactTiles();
        EXPECT_EQ(block(k.target.x, k.target.y), moving) << k.name;
        EXPECT_FALSE(tile(k.target.x, k.target.y).IsTileEmpty()) << k.name;
        EXPECT_NE(block(mover.x, mover.y), moving) << k.name;
    }
}

TEST_F(GravityTest, CompactionSchedulesOneSlotPerMoveAndEveryBlockMovesOnce) {
    Build();
    FillAll(1);
    Vacate(4, 0);
    Vacate(4, 1);
    Block* b2 = block(4, 2);
    Block* b3 = block(4, 3);
    Block* b4 = block(4, 4);
    // Each of the three blocks above the gap falls two rows, in its own slot of t.
    EXPECT_FLOAT_EQ(grid().CompactTiles(), 3 * t);
    EXPECT_EQ(block(4, 0), b2);
    EXPECT_EQ(block(4, 1), b3);
    EXPECT_EQ(block(4, 2), b4);
    EXPECT_TRUE(tile(4, 3).IsTileEmpty());
    EXPECT_TRUE(tile(4, 4).IsTileEmpty());
    EXPECT_EQ(tile(4, 4).GetBlock(), nullptr);
}

TEST_F(GravityTest, TwoSidedEntryOfALoneTopGapComesFromTheRight) {
    Build();
    FillAll(3);
    Vacate(1, 4);
    const float delay = grid().EnterNewBlocks();
    EXPECT_FLOAT_EQ(delay, t);
    ASSERT_NE(block(1, 4), nullptr);
    EXPECT_EQ(block(1, 4)->transform().position(), tile(4, 4).TilePosition() + engine::Vec3(10, 0, 0));
}

TEST_F(GravityTest, TwoSidedEntryOfAnEmptyBoardStartsFromTheTopOfColumnZero) {
    Build();
    StandIn();
    const float delay = grid().EnterNewBlocks();
    EXPECT_FLOAT_EQ(delay, 25 * t);
    // The first gap (0,0) has empty tiles below the top and beside the right: up 4, side 4 -> top.
    EXPECT_EQ(block(0, 0)->transform().position(), tile(0, 4).TilePosition() + engine::Vec3(0, 0, 10));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_FALSE(tile(c, r).IsTileEmpty());
}

// The link rebuild at the end of a refill, at the frame steps a phone or a slow desktop gives:
// every link must stand between its two blocks where they came to rest.
class RefillLinksTest : public BoardFixture, public ::testing::WithParamInterface<std::tuple<double, bool>> {
protected:
    RefillLinksTest() {
        // Every new block a 1, like the rest of the board: every pair of neighbours is linked.
        auto config = TestGameplay();
        auto ones = std::make_shared<GameplayConfiguration>(*config);
        ones->minSpawnValue = 1;
        ones->maxSpawnValue = 2;
        GameplayConfiguration::SetInstance(ones);
    }

    // A board of ones with holes that the two-sided refill fills partly by compaction, partly
    // from the top and right, at the case's frame time and refill.
    void StartOnHoles() {
        dt = std::get<0>(GetParam());
        Build();
        host = &scene.CreateObject("Host").AddComponent<HostStandIn>();
        host->twoSided = std::get<1>(GetParam());
        Layout holes(5, std::vector<int>(5, 1));
        holes[2][2] = holes[4][4] = holes[0][3] = holes[3][0] = holes[4][1] = 0;
        host->progress.tiles = SavedBoard(holes);
        Messenger<>::Broadcast(Message::OnGridReset);
    }
};

TEST_P(RefillLinksTest, EveryLinkStandsBetweenItsBlocksWhereTheyRest) {
    StartOnHoles();
    Settle();
    ASSERT_FALSE(grid().isBusy());
    ASSERT_EQ(links().connectionCount(), 40u) << "every pair of neighbours";
    for (const Connection& c : links().StoredConnections()) {
        const Link* link = links().GetLink(c);
        ASSERT_TRUE(link && c.from && c.to);
        const engine::Vec3 a = c.from->transform().position(), b = c.to->transform().position();
        EXPECT_NEAR(glm::distance(a, b), 1.0f, 1e-4f) << "neighbours at rest";
        const engine::Vec3 at = link->transform().position();
        EXPECT_NEAR(at.x, (a.x + b.x) * 0.5f, 1e-4f) << "link of " << a.x << "," << a.z << " and " << b.x << "," << b.z;
        EXPECT_NEAR(at.z, (a.z + b.z) * 0.5f, 1e-4f) << "link of " << a.x << "," << a.z << " and " << b.x << "," << b.z;
    }
}

// The links come as the last block lands, not after a wait of a fixed length: the board looks
// finished then, and a rebuild timed by the clock instead of the blocks waits on, or comes
// early on a slow frame.
TEST_P(RefillLinksTest, TheLinksComeInTheFrameAfterTheLastBlockLands) {
    StartOnHoles();
    auto resting = [this] {
        for (Block* b : scene.FindObjectsOfType<Block>())
            if (b->IsMoving()) return false;
        return true;
    };
    int frame = 0, landed = -1, linked = -1;
    for (; frame < 100000 && linked < 0; ++frame) {
        scene.Step(dt);
        if (landed < 0 && resting()) landed = frame;
        if (links().connectionCount() == 40u) linked = frame;
    }
    ASSERT_GE(landed, 0);
    ASSERT_GE(linked, 0) << "the links never came";
    EXPECT_LE(linked - landed, 1) << "frames from the last landing to the links";
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, RefillLinksTest,
                         ::testing::Combine(::testing::Values(1.0 / 144, 0.01, 1.0 / 60, 1.0 / 30, 0.07, 0.25),
                                            ::testing::Bool()));

}  // namespace
}  // namespace game::testing
