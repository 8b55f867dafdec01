// The board's reset, load and save, and the faults of the round's edges: taps during the
// reset's refill, a next round started before the loss's reset, saves while a round is over,
// and saved boards that do not fit.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"
#include "game/board/BoardFixture.h"
#include "game/connections/Link.h"

namespace game::testing {
namespace {

constexpr float moveTime = 0.2f;

// A board without a single pair of equal neighbours: a reset that loads it loses at once.
const Layout kDead{{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};
// The same with one pair, (2,2)-(2,3).
const Layout kOnePair{{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 5, 5, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

class BoardLifecycleTest : public BoardFixture {
protected:
    bool AllFull() {
        for (int c = 0; c < grid().gridSize; ++c)
            for (int r = 0; r < grid().gridSize; ++r)
                if (tile(c, r).IsTileEmpty() || !tile(c, r).GetBlock()) return false;
        return true;
    }
};

TEST_F(BoardLifecycleTest, SaveAndLoadReproduceEveryValueWithoutTheMergeEffect) {
    HostStandIn& h = StartRound(kOnePair, 70);
    EXPECT_EQ(Values(), kOnePair);
    EXPECT_EQ(grid().score(), 70);
    EXPECT_FALSE(block(2, 2)->mergeParticle->gameObject().activeSelf());
    h.progress.tiles.clear();
    Messenger<>::Broadcast(Message::OnGameSave);
    ASSERT_EQ(h.progress.tiles.size(), 25u);
    EXPECT_EQ(h.progress.currentScore, 70);
    const TileData& k = h.progress.tiles[2 * 5 + 3];  // column first
    EXPECT_EQ(k.tileIndex, engine::IVec2(2, 3));
    EXPECT_EQ(k.blockValue, 5);
    EXPECT_FALSE(k.isTileEmpty);
    EXPECT_EQ(k.tilePosition, tile(2, 3).TilePosition());
}

TEST_F(BoardLifecycleTest, ASaveBeforeTheFirstResetLeavesTheRecordAsRead) {
    Build();
    HostStandIn& h = scene.CreateObject("Host").AddComponent<HostStandIn>();
    h.progress.currentScore = 70;
    h.progress.tiles = SavedBoard(kOnePair);
    Messenger<>::Broadcast(Message::OnGameSave);
    EXPECT_EQ(h.progress.currentScore, 70);
    ASSERT_EQ(h.progress.tiles.size(), 25u);
    EXPECT_EQ(h.progress.tiles[2 * 5 + 3].blockValue, 5);
    EXPECT_FALSE(h.progress.tiles[2 * 5 + 3].isTileEmpty);

    host = &h;
    Messenger<>::Broadcast(Message::OnGridReset);
    EXPECT_EQ(Values(), kOnePair);
    Messenger<>::Broadcast(Message::OnGameSave);
    EXPECT_EQ(h.progress.tiles[2 * 5 + 3].blockValue, 5) << "saves count once the board is loaded";
}

TEST_F(BoardLifecycleTest, RecordsFlaggedEmptyAreLeftForTheRefill) {
    Layout holes = kOnePair;
    holes[0][4] = 0;
    holes[3][1] = 0;
    StartRound(holes);
    EXPECT_TRUE(tile(0, 4).IsTileEmpty() || tile(0, 4).GetBlock());
    Settle();
    EXPECT_TRUE(AllFull());
    EXPECT_EQ(tile(2, 2).TileValue(), 5);
}

TEST_F(BoardLifecycleTest, TapsWaitUntilTheResetsRefillHasEnded) {
    StartRound({});  // no saved board: all 25 tiles are spawned
    EXPECT_TRUE(grid().isGridBlocked());
    // The column refill of a fresh board takes 5t + 0.1 s.
    const double start = Now();
    StepTo(start + 5 * moveTime);
    Tap(0, 0);
    EXPECT_TRUE(grid().isGridBlocked());
    StepTo(start + 5 * moveTime + 0.1 + 2 * dt);
    EXPECT_FALSE(grid().isGridBlocked());
    EXPECT_TRUE(AllFull());
}

TEST_F(BoardLifecycleTest, TwoSidedResetHoldsTapsWhileTilesAreStillEmpty) {
    Build();
    HostStandIn& h = scene.CreateObject("Host").AddComponent<HostStandIn>();
    host = &h;
    h.twoSided = true;
    const double start = Now();
    Messenger<>::Broadcast(Message::OnGridReset);
    // One block enters per step: 25 steps of moveTime, plus moveTime.
    StepTo(start + 3 * moveTime);
    const int before = grid().score();
    for (int c = 0; c < 5; ++c) Tap(c, 4);
    EXPECT_TRUE(grid().isGridBlocked());
    StepTo(start + 26 * moveTime - 2 * dt);
    EXPECT_TRUE(grid().isGridBlocked());
    StepTo(start + 26 * moveTime + 2 * dt);
    EXPECT_FALSE(grid().isGridBlocked());
    EXPECT_TRUE(AllFull());
    EXPECT_EQ(grid().score(), before);
}

TEST_F(BoardLifecycleTest, LossEndsTheRoundAndResetsTheRecordHalfASecondLater) {
    HostStandIn& h = StartRound(kDead, 240);
    ASSERT_EQ(h.roundEnds, std::vector<bool>{false});
    EXPECT_EQ(h.progress.currentScore, 240);
    StepTo(Now() + 0.48);
    EXPECT_EQ(h.progress.currentScore, 240);
    StepTo(Now() + 0.04);
    EXPECT_EQ(h.progress.currentScore, 0);
    EXPECT_EQ(h.progress.Level, 0);
    EXPECT_TRUE(h.progress.tiles.empty());
}

TEST_F(BoardLifecycleTest, NextRoundBeforeTheLossResetStartsFromZeroOnAFreshBoard) {
    HostStandIn& h = StartRound(kDead, 240);
    ASSERT_EQ(h.roundEnds.size(), 1u);
    Step(0.1);
    Messenger<>::Broadcast(Message::OnGridReset);
    EXPECT_EQ(grid().score(), 0);
    EXPECT_EQ(h.progress.currentScore, 0);
    Settle();
    EXPECT_TRUE(AllFull());
    EXPECT_NE(Values(), kDead) << "the dead board is not loaded again";
    // The delayed reset does not fire a second time into the new round.
    EXPECT_EQ(h.roundEnds.size(), 1u);
}

TEST_F(BoardLifecycleTest, SaveWhileLostKeepsNoBoardAndScoreZero) {
    HostStandIn& h = StartRound(kDead, 240);
    Step(0.1);
    Messenger<>::Broadcast(Message::OnGameSave);
    EXPECT_TRUE(h.progress.tiles.empty());
    EXPECT_EQ(h.progress.currentScore, 0);
    EXPECT_EQ(h.progress.Level, 0);
    Step(1.0);
    EXPECT_EQ(h.progress.currentScore, 0);
}

TEST_F(BoardLifecycleTest, SaveAfterAWinKeepsTheScoreAndNoBoard) {
    HostStandIn& h = StartRound({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 9, 9, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}}, 50);
    Tap(2, 2);
    // During the win wave, and again on the win screen.
    StepTo(Now() + 2 * moveTime + 0.5);
    Messenger<>::Broadcast(Message::OnGameSave);
    EXPECT_TRUE(h.progress.tiles.empty());
    EXPECT_EQ(h.progress.currentScore, 86);
    Settle();
    ASSERT_EQ(h.roundEnds, std::vector<bool>{true});
    Messenger<>::Broadcast(Message::OnGameSave);
    EXPECT_TRUE(h.progress.tiles.empty());
    EXPECT_EQ(h.progress.currentScore, 86);

    // The next round starts fresh with the kept score, and taps count again once it is filled.
    Messenger<>::Broadcast(Message::OnGridReset);
    EXPECT_EQ(grid().score(), 86);
    Settle();
    EXPECT_FALSE(grid().isGridBlocked());
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_LT(tile(c, r).TileValue(), 10);
}

TEST_F(BoardLifecycleTest, NextRoundDuringATwoSidedGoldRefillStartsFromAWholeBoard) {
    // Slow moves, so the two-sided refill (one move at a time) outlasts the win wave.
    auto slow = std::make_shared<GameplayConfiguration>(*TestGameplay());
    slow->blockMovementTime = 0.5f;
    GameplayConfiguration::SetInstance(slow);
    // Row 0 and column 4 merge into (0,0): the tiles of column 4 are emptied with nothing to
    // fall into them, so they still reference their departed blocks while the rest compacts.
    HostStandIn& h = StartRound({{9, 1, 2, 1, 2}, {9, 2, 1, 2, 1}, {9, 1, 2, 1, 2}, {9, 2, 1, 2, 1}, {9, 9, 9, 9, 9}}, 50);
    h.twoSided = true;
    Tap(0, 0);
    // The win screen comes after the wave and 1 s; the gold refill still runs then.
    while (h.roundEnds.empty() && Now() < 20.0) scene.Step(dt);
    ASSERT_EQ(h.roundEnds, std::vector<bool>{true});
    ASSERT_TRUE(grid().isBusy()) << "the refill outlasts the win wave";
    Messenger<>::Broadcast(Message::OnGridReset);
    Settle();
    EXPECT_TRUE(AllFull());
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            EXPECT_TRUE(tile(c, r).GetBlock()->gameObject().activeSelf()) << c << "," << r;
            EXPECT_LT(tile(c, r).TileValue(), 10) << "no gold block of the old round is left";
        }
    EXPECT_FALSE(grid().isGridBlocked());
    EXPECT_EQ(grid().score(), 50 + 9 * 9 * 2);
}

TEST_F(BoardLifecycleTest, SavedBoardsThatDoNotFitAreIgnored) {
    struct Case {
        const char* name;
        std::vector<TileData> saved;
    };
    std::vector<TileData> tooFew = SavedBoard(kOnePair);
    tooFew.pop_back();
    std::vector<TileData> tooMany = SavedBoard(kOnePair);
    tooMany.push_back(tooMany.back());
    std::vector<TileData> zero = SavedBoard(kOnePair);
    zero[7].blockValue = 0;
    std::vector<TileData> negative = SavedBoard(kOnePair);
    negative[12].blockValue = -4;
    const auto withValue = [](int index, std::int32_t value) {
        std::vector<TileData> saved = SavedBoard(kOnePair);
        saved[static_cast<std::size_t>(index)].blockValue = value;
        return saved;
    };
    for (const Case& k : {Case{"too few", tooFew}, Case{"too many", tooMany}, Case{"value 0", zero},
                          Case{"negative value", negative}, Case{"value 11", withValue(3, 11)},
                          Case{"value 1000", withValue(20, 1000)},
                          Case{"largest value", withValue(0, std::numeric_limits<std::int32_t>::max())}}) {
        engine::Log::Capture log;
        HostStandIn& h = StartRound({}, 5);
        h.progress.tiles = k.saved;
        Messenger<>::Broadcast(Message::OnGridReset);
        Settle();
        EXPECT_TRUE(AllFull()) << k.name;
        EXPECT_NE(Values(), kOnePair) << k.name;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                EXPECT_GE(tile(c, r).TileValue(), 1) << k.name;
                EXPECT_LT(tile(c, r).TileValue(), 10) << k.name;
            }
        EXPECT_TRUE(log.Contains("saved board does not fit")) << k.name;
        scene.DestroyImmediate(h.gameObject());
        scene.DestroyImmediate(grid().gameObject());
    }
}

TEST_F(BoardLifecycleTest, ResetReturnsEveryLinkToThePoolAtOnce) {
    HostStandIn& h = StartRound(kOnePair);
    ASSERT_EQ(links().connectionCount(), 1u);
    h.progress.tiles.clear();  // the next board is spawned, so its links come only later
    auto& pool = scene.System<engine::ObjectPool>();
    const std::size_t pooledBefore = pool.pooledCount(links().linkTemplate);
    // The links the rebuild replaced still sink; with their blocks gone they must not stay behind.
    const std::size_t sinking = links().sinkingCount();
    parts.grid->ResetGrid();
    EXPECT_EQ(links().connectionCount(), 0u);
    EXPECT_EQ(links().sinkingCount(), 0u);
    EXPECT_EQ(pool.pooledCount(links().linkTemplate), pooledBefore + 1 + sinking);
    EXPECT_TRUE(scene.FindObjectsOfType<Link>().empty()) << "a link is left on show without its blocks";
}

}  // namespace
}  // namespace game::testing
