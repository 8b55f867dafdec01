// The merge turn's timetable, checked at the simulated moments it names.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "game/board/BoardFixture.h"

namespace game::testing {
namespace {

constexpr float t = 0.2f;  // the move time, with scoreModifier 2 and sizeForPerfect 4

// No two neighbours equal, except a group of 3s around (2,2): tapped (2,2), (1,2), (3,2) and (2,1)
// of generation 1, (3,1) of generation 2 under (3,2).
const Layout kExample{{1, 2, 1, 2, 1}, {2, 1, 3, 1, 2}, {1, 3, 3, 2, 1}, {2, 3, 3, 1, 2}, {1, 2, 1, 2, 1}};

class MergeTurnTest : public BoardFixture {
protected:
    void ListenForPrediction() {
        Messenger<int>::AddListener(Message::OnPredictProgress,
                                    Handler<void, int>::Keyed(this, [this](int score) {
                                        predictions.emplace_back(Now(), score);
                                    }));
    }
    void TearDown() override {
        if (listening) Messenger<int>::RemoveListener(Message::OnPredictProgress, Handler<void, int>::Keyed(this, [](int) {}));
    }
    bool BurstPlayed(Block* b) { return b->mergeParticle->gameObject().activeSelf(); }

    std::vector<std::pair<double, int>> predictions;
    bool listening = false;
};

TEST_F(MergeTurnTest, PerfectExampleRunsItsTimetable) {
    HostStandIn& h = StartRound(kExample, 100);
    ASSERT_FALSE(grid().isGridBlocked()) << "a full saved board needs no refill";
    ASSERT_EQ(links().connectionCount(), 5u);
    ListenForPrediction();
    listening = true;

    Block* root = block(2, 2);
    Block* gen1[] = {block(1, 2), block(3, 2), block(2, 1)};
    Block* gen2 = block(3, 1);
    const engine::Vec3 from31 = tile(3, 1).TilePosition();
    const engine::Vec3 at32 = tile(3, 2).TilePosition();
    const engine::Vec3 at22 = tile(2, 2).TilePosition();

    const double t0 = Now();
    Tap(2, 2);
    EXPECT_TRUE(grid().isGridBlocked());
    Tap(2, 2);  // dropped, not queued

    // The blocks start on the tap, and the prediction with them.
    ASSERT_EQ(predictions.size(), 1u);
    EXPECT_EQ(predictions[0].second, 130);
    const double t1 = predictions[0].first;
    EXPECT_NEAR(t1 - t0, 0.0, dt + 1e-6);
    EXPECT_TRUE(tile(3, 1).IsTileEmpty());
    EXPECT_EQ(tile(3, 1).TileValue(), 3) << "an emptied tile still reports its departing block";

    // The perfect wave runs with the moves: generation g bursts as it sets off, at (2 - g) x t.
    StepTo(t0 + 0.05);
    EXPECT_TRUE(BurstPlayed(gen2));
    EXPECT_FALSE(BurstPlayed(gen1[0]));
    // Generation 2 slides into (3,2) from 0 to t; generation 1 waits.
    StepTo(t1 + t / 2);
    EXPECT_NEAR(glm::distance(gen2->transform().position(), (from31 + at32) * 0.5f), 0.0f, 0.06f);
    EXPECT_EQ(gen1[1]->transform().position(), at32);
    StepTo(t1 + t + 0.05);
    for (Block* b : gen1) EXPECT_TRUE(BurstPlayed(b));
    EXPECT_FALSE(BurstPlayed(root));
    // Generation 1 slides into (2,2) from t to 2t, arriving as its parent's block leaves.
    StepTo(t1 + t + t / 2);
    EXPECT_FALSE(gen2->gameObject().activeSelf()) << "an arrived block goes back to the pool";
    EXPECT_NEAR(glm::distance(gen1[1]->transform().position(), (at32 + at22) * 0.5f), 0.0f, 0.06f);
    StepTo(t1 + 2 * t + 0.02);
    for (Block* b : gen1) EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(BurstPlayed(root));
    EXPECT_EQ(links().connectionCount(), 0u) << "no connection of the group is left";

    // At 3t the score becomes 130 and the tapped block shows 4.
    StepTo(t1 + 3 * t - 0.015);
    EXPECT_EQ(grid().score(), 100);
    EXPECT_EQ(root->value, 3);
    StepTo(t1 + 3 * t + 0.015);
    EXPECT_EQ(grid().score(), 130);
    EXPECT_EQ(h.progress.score, 30);
    EXPECT_EQ(h.progress.Level, 1);
    EXPECT_EQ(root->value, 4);

    Settle();
    EXPECT_FALSE(grid().isGridBlocked());
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_FALSE(tile(c, r).IsTileEmpty());
}

TEST_F(MergeTurnTest, PerfectMergeGivesAMediumPulsePerCompletedLinkSlide) {
    struct Case {
        const char* name;
        Layout layout;
        std::size_t pulses;
    };
    // The example's group of five has five links, four of them slide (one is removed when its
    // block starts); a group of four, the size for perfect, gets no pulse.
    const Layout four{{1, 2, 1, 2, 1}, {2, 1, 3, 1, 2}, {1, 3, 3, 2, 1}, {2, 1, 3, 1, 2}, {1, 2, 1, 2, 1}};
    for (const Case& k : {Case{"five", kExample, 4}, Case{"four", four, 0}}) {
        engine::Haptics::instance().Reset();
        StartRound(k.layout);
        Tap(2, 2);
        Settle();
        std::size_t medium = 0;
        for (engine::HapticPulse p : engine::Haptics::instance().pulses()) medium += p == engine::HapticPulse::Medium;
        EXPECT_EQ(medium, k.pulses) << k.name;
        scene.DestroyImmediate(grid().gameObject());
        scene.DestroyImmediate(host->gameObject());
    }
    engine::Haptics::instance().Reset();
}

TEST_F(MergeTurnTest, GroupOfTwoRisesAtTwoStepsWithoutAWave) {
    StartRound({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 5, 5, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}}, 10);
    ListenForPrediction();
    listening = true;
    Block* other = block(2, 3);
    const double t0 = Now();
    Tap(2, 2);
    ASSERT_EQ(predictions.size(), 1u) << "no wave: the prediction comes at once";
    EXPECT_EQ(predictions[0].second, 10 + 5 * 2 * 2);
    StepTo(t0 + t / 2);
    EXPECT_NEAR(glm::distance(other->transform().position(), (tile(2, 3).TilePosition() + tile(2, 2).TilePosition()) * 0.5f),
                0.0f, 0.06f);
    EXPECT_FALSE(BurstPlayed(block(2, 2)));
    StepTo(t0 + 2 * t - 0.015);
    EXPECT_EQ(block(2, 2)->value, 5);
    StepTo(t0 + 2 * t + 0.015);
    EXPECT_EQ(block(2, 2)->value, 6);
    EXPECT_TRUE(BurstPlayed(block(2, 2))) << "the rise plays the merge burst";
    EXPECT_EQ(grid().score(), 30);
}

TEST_F(MergeTurnTest, TapWithoutAnEqualNeighbourChangesNothing) {
    StartRound(kExample, 40);
    const Layout before = Values();
    Tap(0, 0);
    EXPECT_FALSE(grid().isGridBlocked());
    Settle();
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(grid().score(), 40);
}

TEST_F(MergeTurnTest, WinningMergeTurnsTheBoardGoldAndEndsTheRoundWithTheScoreKept) {
    HostStandIn& h = StartRound({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 9, 9, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}}, 50);
    Tap(2, 2);
    const double t0 = Now();
    while (block(2, 2)->value != 10 && Now() < t0 + 1.0) scene.Step(dt);
    ASSERT_EQ(block(2, 2)->value, 10);
    const double win = Now();
    EXPECT_NEAR(win - t0, 2 * t, dt + 1e-6);
    EXPECT_TRUE(grid().isGridBlocked());
    EXPECT_TRUE(grid().spawnGoldBlock());
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_EQ(tile(c, r).TileValue(), 10) << c << "," << r;

    // Taps are ignored through the whole win sequence.
    Tap(0, 0);
    // The wave reaches the far corner (distance 4) at 0.4 s; the body rises over 0.1 s.
    StepTo(win + 0.35);
    EXPECT_LT(block(4, 4)->blockVisualsTR->localPosition().y, 0.0f);
    StepTo(win + 0.55);
    EXPECT_FLOAT_EQ(block(4, 4)->blockVisualsTR->localPosition().y, 0.0f);

    // Once the wave has shown (its last generation, 4, and one step) and winScreenShowDelay
    // (1 s) has passed, the round ends as a win with the score kept.
    StepTo(win + 0.5 + 1.0 - 0.02);
    EXPECT_TRUE(h.roundEnds.empty());
    StepTo(win + 0.5 + 1.0 + 0.02);
    ASSERT_EQ(h.roundEnds, std::vector<bool>{true});
    EXPECT_EQ(h.progress.currentScore, 50 + 9 * 2 * 2);
    EXPECT_TRUE(h.progress.tiles.empty());
    EXPECT_FALSE(grid().spawnGoldBlock());
    Settle();
    EXPECT_TRUE(grid().isGridBlocked()) << "blocked until the next reset";
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_EQ(tile(c, r).TileValue(), 10);
}

}  // namespace
}  // namespace game::testing
