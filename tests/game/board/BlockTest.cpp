// Block value rules, spawning, effects and moves; the link visual's look and slide.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/BoardFixture.h"
#include "game/connections/Link.h"
#include "game/connections/LinkFactory.h"
#include "game/jelly/JellyController.h"

namespace game::testing {
namespace {

// Drives blocks and links on a built board and reads the result from their transforms, materials
// and merge burst. A value alone decides height and colour, and blocks and links share that rule.
// Delayed moves advance only through Step, so each test steps to just before or just after a
// moment and checks there. Build must run before anything is spawned, as it makes the parts;
// BlockTest does this in SetUp, the link tests in their own bodies.
class BlockTest : public BoardFixture {
protected:
    void SetUp() override { Build(); }
    Block& Spawn(engine::Vec3 at = {0.0f, 0.0f, 0.0f}) { return *parts.spawner->GetBlock(at); }
    static engine::Color ColorAt(int index) { return TestGameplay()->blockColors[static_cast<std::size_t>(index)]; }
    bool Burst(Block& b) { return b.mergeParticle->gameObject().activeSelf(); }
};

TEST_F(BlockTest, ValueSetsHeightAndColourInACycleOfTen) {
    struct Case {
        int value;
        float height;
        int colour;
    };
    // Below 5 each value is 0.18 lower than the next, so 1 sits at -0.4 - 4 * 0.18 = -1.12. From 5
    // up the step is 0.08 with 10 at zero, so 20 sits at 0.8. The colour index is (value - 1) %
    // 10: 11 starts again at 0 and 20 ends at 9.
    for (const Case& k : {Case{1, -1.12f, 0}, Case{4, -0.58f, 3}, Case{5, -0.4f, 4}, Case{9, -0.08f, 8}, Case{10, 0.0f, 9}, Case{11, 0.08f, 0}, Case{20, 0.8f, 9}}) {
        Block& b = Spawn();
        b.SetupBlock(k.value, false);
        EXPECT_EQ(b.value, k.value);
        EXPECT_FLOAT_EQ(b.blockVisualsTR->localPosition().y, k.height) << k.value;
        EXPECT_EQ(b.renderer->material().color(), ColorAt(k.colour)) << k.value;
        EXPECT_FALSE(Burst(b));
    }
}

TEST_F(BlockTest, SpawnsDrawFromTheRangeWithTheUpperBoundLeftOut) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Spawn().value);
    // The sets must be equal, so a value outside the range fails as surely as one that never turns
    // up in 200 spawns.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    Block& gold = *parts.spawner->GetGoldBlock({1.0f, 0.0f, 2.0f});
    EXPECT_EQ(gold.value, 10);
    EXPECT_FLOAT_EQ(gold.blockVisualsTR->localPosition().y, 0.0f);
    EXPECT_EQ(gold.transform().position(), engine::Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(gold.transform().parent(), &parts.spawner->transform());
    EXPECT_FALSE(Burst(gold));
}

TEST_F(BlockTest, MergeRisePlaysTheBurstInTheNewColourAndTheWave) {
    Block& b = Spawn();
    b.SetupBlock(3, false);
    b.SetupBlock(4, true);
    EXPECT_TRUE(Burst(b));
    // Index 3 belongs to value 4: the burst takes the colour of the value reached, not of the 3 it
    // rose from.
    EXPECT_EQ(b.mergeParticle->startColor(), ColorAt(3));
    EXPECT_TRUE(b.renderer->material().HasVector("_Offset")) << "the jelly merge wave started";
}

TEST_F(BlockTest, DelayedMoveLeansAboutItsDirectionWhenItStarts) {
    Block& b = Spawn();
    b.MoveWithDelay({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.1f);
    EXPECT_FALSE(b.renderer->material().HasVector("_RotationAxis")) << "the lean waits for the move";
    Step(0.12);
    // The axis is the up direction crossed with the direction of the move: (0,1,0) x (0,0,1) =
    // (1,0,0).
    EXPECT_EQ(b.renderer->material().GetVector("_RotationAxis"), engine::Vec4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(BlockTest, DelayedMoveStartsFromWhereTheBlockIsAndCallsOnlyWhatIsGiven) {
    Block& b = Spawn({0.0f, 0.0f, 0.0f});
    int started = 0;
    int completed = 0;
    b.MoveWithDelay({2.0f, 0.0f, 0.0f}, 0.1f, [&] { ++started; }, [&] { ++completed; });
    b.transform().SetPosition({1.0f, 0.0f, 0.0f});  // moved before the delay ends
    // After the 0.1 delay the move has run for 0.1 and is halfway from 1 to 2. Had it kept the
    // position from the time of the call, it would be near 1.0 instead.
    Step(0.1 + 0.1);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(b.transform().position().x, 1.5f, 0.06f) << "linear from where it stood";
    Step(0.11);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(b.transform().position(), engine::Vec3(2.0f, 0.0f, 0.0f));
    // Both callbacks may be null, and a delay of zero is allowed.
    b.MoveWithDelay({3.0f, 0.0f, 0.0f}, 0.0f, nullptr, nullptr);
    Step(0.25);
    EXPECT_EQ(b.transform().position(), engine::Vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(BlockTest, WinAnimationRisesToGoldHeightThenTakesItsValuesColour) {
    Block& b = Spawn();
    b.SetupBlock(4, false);
    b.WinAnimation(0.1f);
    Step(0.15);
    // Zero is the height of value 10, although the block still holds 4.
    EXPECT_FLOAT_EQ(b.blockVisualsTR->localPosition().y, 0.0f);
    EXPECT_EQ(b.renderer->material().color(), ColorAt(3)) << "its own value's colour";
    EXPECT_TRUE(Burst(b));
    EXPECT_EQ(b.mergeParticle->startColor(), ColorAt(9)) << "the burst in the table's last colour";
}

class LinkTest : public BoardFixture {};

TEST_F(LinkTest, SetupLinkTakesTheBlocksHeightAsWorldHeightAndTheirColour) {
    Build();
    struct Case {
        int value;
        float height;
        int colour;
    };
    for (const Case& k : {Case{10, 0.0f, 9}, Case{1, -1.12f, 0}, Case{11, 0.08f, 0}}) {
        // Placed at a height of 5, so the checks show that SetupLink replaces y and leaves x and z
        // alone.
        engine::GameObject& o = scene.Instantiate(*MakeLinkTemplate(), {1.0f, 5.0f, 2.0f}, engine::kIdentity);
        Link& link = *o.GetComponent<Link>();
        link.SetupLink(k.value);
        const engine::Vec3 at = link.transform().position();
        EXPECT_EQ(engine::Vec2(at.x, at.z), engine::Vec2(1.0f, 2.0f)) << k.value;
        EXPECT_FLOAT_EQ(at.y, k.height) << k.value;
        EXPECT_EQ(link.renderer->material().color(), TestGameplay()->blockColors[static_cast<std::size_t>(k.colour)]);
    }
}

TEST_F(LinkTest, SlideKeepsTheHeightShrinksToATenthAndEndsAfterDelayPlusTime) {
    Build();
    engine::GameObject& o = scene.Instantiate(*MakeLinkTemplate(), {0.0f, -1.0f, 0.0f}, engine::kIdentity);
    Link& link = *o.GetComponent<Link>();
    // If the callback never runs, the time stays negative and the check on the duration fails.
    double completedAt = -1.0;
    const double start = Now();
    link.MoveAndScaleWithDelay({1.0f, 7.0f, 2.0f}, 0.15f, 0.3f, [&] { completedAt = Now(); });
    // At 0.2 the link still stands, so the 0.15 passed first is the slide's time and 0.3 is the
    // delay; together they end at 0.45.
    Step(0.2);
    EXPECT_EQ(link.transform().position(), engine::Vec3(0.0f, -1.0f, 0.0f)) << "nothing moves during the delay";
    Step(0.4);
    // Completion is noticed only on a step, so it may come up to one dt late.
    EXPECT_NEAR(completedAt - start, 0.45, dt + 1e-6);
    // The target's height of 7 is ignored and the link keeps its own -1.
    EXPECT_EQ(link.transform().position(), engine::Vec3(1.0f, -1.0f, 2.0f));
    EXPECT_FLOAT_EQ(link.transform().localScale().x, 0.1f);
}

}  // namespace
}  // namespace game::testing
