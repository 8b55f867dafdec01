// Animation clips keep game time and report normalised time to their sample callback.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Scene;

// Drives an animation component by stepping a scene by hand and records each normalised time its
// callback receives. The fixture registers a half-second clip that appends to samples and a
// two-second clip with no callback, then takes a step of zero seconds so that the component has
// started before a test plays anything. The tests alternate Play and Step and then read samples,
// time and isPlaying.
struct HalfSecondClip : ::testing::Test {
    std::vector<float> samples;
    Scene scene;
    Animation& anim = scene.CreateObject("a").AddComponent<Animation>();

    void SetUp() override {
        anim.AddClip({"levelup", 0.5f, [this](float t) { samples.push_back(t); }});
        anim.AddClip({"other", 2.0f, nullptr});
        scene.Step(0.0);  // starts the component
    }
};

TEST_F(HalfSecondClip, FirstClipIsTheDefaultAndGivesItsLength) {
    EXPECT_EQ(anim.defaultClip, "levelup");
    EXPECT_FLOAT_EQ(anim.clipLength(), 0.5f);
    EXPECT_FALSE(anim.Play("missing"));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(HalfSecondClip, PlaysFromZeroToOneOverItsLengthThenStops) {
    ASSERT_TRUE(anim.Play());
    // Play itself delivers the first sample, 0, so four steps make five samples. The steps reach
    // 0.15, 0.30, 0.45 and 0.60 s; over 0.5 s that is 0.3, 0.6, 0.9 and 1.2, and the last is cut
    // to 1.
    for (int i = 0; i < 4; ++i) scene.Step(0.15);
    ASSERT_EQ(samples.size(), 5u);
    const float expected[] = {0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(samples[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(anim.isPlaying());
    scene.Step(0.15);
    EXPECT_EQ(samples.size(), 5u) << "an ended clip stays quiet";
}

TEST_F(HalfSecondClip, PlayRestartsARunningClip) {
    anim.Play();
    scene.Step(0.3);
    anim.Play();
    EXPECT_FLOAT_EQ(anim.time(), 0.0f);
    scene.Step(0.3);
    EXPECT_TRUE(anim.isPlaying()) << "0.3 s after the restart, not 0.6 s after the first start";
    EXPECT_NEAR(samples.back(), 0.6f, 1e-5f);
}

TEST_F(HalfSecondClip, FollowsGameTimeAndHoldsWhileDisabled) {
    scene.time().SetTimeScale(0.5f);
    anim.Play();
    // At half time scale a step of 0.2 s advances the clip by 0.1 s.
    scene.Step(0.2);
    EXPECT_NEAR(anim.time(), 0.1f, 1e-5f);
    anim.SetEnabled(false);
    scene.Step(0.2);
    EXPECT_NEAR(anim.time(), 0.1f, 1e-5f);
    anim.SetEnabled(true);
    scene.Step(0.2);
    EXPECT_NEAR(anim.time(), 0.2f, 1e-5f);
}

TEST(Animation, ClipOfNoLengthJumpsToItsEnd) {
    Scene scene;
    auto& anim = scene.CreateObject("a").AddComponent<Animation>();
    float last = -1.0f;
    anim.AddClip({"snap", 0.0f, [&](float t) { last = t; }});
    // Play alone must deliver the end value, as no step follows; last starts at -1 so that a
    // callback that never ran would fail the check.
    anim.Play();
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_FALSE(anim.isPlaying());
}

}  // namespace
