// UI tweens move their targets over time and end quietly when the target goes.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"

namespace {

using engine::Ease;
using engine::Scene;
using engine::Vec2;

// One object carries a rect, a canvas group and a slider, and the tweens under test write to these
// while the scene is stepped. No test drives a tween by hand: Scene::Step advances them, and the
// results are read back from the components. The scene is declared first because the references
// after it point into objects it owns.
struct UITweens : ::testing::Test {
    Scene scene;
    engine::GameObject& o = scene.CreateObject("ui");
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    engine::CanvasGroup& group = o.AddComponent<engine::CanvasGroup>();
    engine::Slider& slider = o.AddComponent<engine::Slider>();
};

TEST_F(UITweens, EachTargetMovesLinearlyFromItsStartToItsEnd) {
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {100, 100};
    engine::AnchorMove(rt, {100, 50}, 1.0f).SetEase(Ease::Linear);
    engine::Resize(rt, {50, 50}, 1.0f).SetEase(Ease::Linear);
    engine::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine::SliderValueTo(slider, 0.4f, 1.0f).SetEase(Ease::Linear);
    // Half of the one second has passed after two steps: x goes 0 to 50, the width 100 to 75,
    // alpha 1 to 0.5 and the slider 0 to 0.2.
    scene.Step(0.25);
    scene.Step(0.25);
    EXPECT_NEAR(rt.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition.y, 25.0f, 1e-3f);
    EXPECT_NEAR(rt.sizeDelta.x, 75.0f, 1e-3f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(slider.value(), 0.2f, 1e-3f);
    scene.Step(0.25);
    // The steps now add up to 1.05 s, past the end, so the values must be exactly the targets with
    // no overshoot.
    scene.Step(0.3);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{100, 50}));
    EXPECT_EQ(rt.sizeDelta, (Vec2{50, 50}));
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
}

TEST_F(UITweens, SliderTweenStaysInsideTheRange) {
    // The target 3.0 lies above the slider's upper end, so the value stops at 1.0.
    engine::SliderValueTo(slider, 3.0f, 0.2f);
    scene.Step(0.3);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(UITweens, TweenOfADestroyedTargetEndsWithoutItsCallback) {
    bool completed = false;
    engine::Fade(group, 0.0f, 0.5f).OnComplete([&] { completed = true; });
    scene.Step(0.1);
    // Only the component goes, 0.1 s into a 0.5 s fade. The later steps bring the total to 0.6 s,
    // when a surviving tween would have completed and set the flag.
    scene.DestroyImmediate(group);
    scene.Step(0.25);
    scene.Step(0.25);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene.System<engine::TweenService>().activeCount(), 0u);
}

}  // namespace
