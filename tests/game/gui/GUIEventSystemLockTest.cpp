// The UI input lock after a button press, and the safe-area fit.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/gui/GUIEventSystemLock.h"
#include "game/gui/GUIManager.h"
#include "game/gui/Kelo_SafeAreaPanel.h"

namespace {

using game::GUIEventSystemLock;

// The event system and the lock sit on one object in a scene of the test's own. Tests read the
// lock's effect from the event system's enabled flag, which is off while input is locked.
class EventSystemLock : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = scene.CreateObject("EventSystem");
        es = &object.AddComponent<engine::UIEventSystem>();
        lock = &object.AddComponent<GUIEventSystemLock>();
    }
    void Run(double seconds) {
        // Sums of 0.01 steps can end a hair below the target, so the small margin keeps the loop
        // from taking one step too many. The loop counts game time and would not end at a time
        // scale of zero.
        const double end = scene.time().time() + seconds - 1e-9;
        while (scene.time().time() < end) scene.Step(0.01);
    }
    bool InputOn() const { return es->enabled(); }

    engine::Scene scene;
    engine::UIEventSystem* es = nullptr;
    GUIEventSystemLock* lock = nullptr;
};

TEST_F(EventSystemLock, ASecondLockWithinTheTimeIsIgnoredAndInputReturnsAfterTheFirst) {
    ASSERT_EQ(GUIEventSystemLock::instance.get(), lock);
    lock->LockForTime();
    EXPECT_TRUE(lock->locked);
    EXPECT_FALSE(InputOn());
    Run(0.1);
    lock->LockForTime();
    // This makes 0.19 s since the first lock, and the next run 0.21 s, either side of a 0.2 s
    // lock. Had the second call restarted the timer, input would stay off until 0.3 s.
    Run(0.09);
    EXPECT_FALSE(InputOn());
    Run(0.02);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(lock->locked);
}

TEST_F(EventSystemLock, AnUntimedLockHoldsUntilUnlocked) {
    lock->Lock();
    // The timed call must not put a timer on a lock already held: if it did, input would be back
    // after 0.2 s, long before the check at 1.0 s.
    lock->LockForTime();
    Run(1.0);
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(lock->locked);
    lock->Unlock();
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(lock->locked);
}

TEST_F(EventSystemLock, TheTimedReleaseFollowsGameTime) {
    lock->LockForTime();
    scene.time().SetTimeScale(0.5f);
    // The 2 s cap ends the loop if input never returns, so the test fails instead of hanging.
    const double start = scene.time().unscaledTime();
    while (!InputOn() && scene.time().unscaledTime() - start < 2.0) scene.Step(0.01);
    // At half speed 0.2 s of game time take 0.4 s of real time; the tolerance leaves room for one
    // 0.01 s step.
    EXPECT_NEAR(scene.time().unscaledTime() - start, 0.4, 0.015);
}

TEST_F(EventSystemLock, ASecondLockRemovesItsObjectAndTheFirstStays) {
    engine::GameObject& other = scene.CreateObject("EventSystem2");
    other.AddComponent<engine::UIEventSystem>();
    other.AddComponent<GUIEventSystemLock>();
    scene.Step(0.01);
    EXPECT_EQ(scene.Find("EventSystem2"), nullptr);
    EXPECT_EQ(GUIEventSystemLock::instance.get(), lock);
}

TEST_F(EventSystemLock, TheScreenManagersButtonHookLocksForTheTimer) {
    game::GUIManager& screens = scene.CreateObject("GUIManager").AddComponent<game::GUIManager>();
    screens.ButtonOnClick();
    EXPECT_FALSE(InputOn());
    Run(0.21);
    EXPECT_TRUE(InputOn());
}

TEST(SafeAreaPanel, AnchorsCoverTheSafeAreaOfATallPhone) {
    engine::Scene scene;
    scene.display().SetSize(1080, 2340);
    scene.display().SetSafeArea({0.0f, 90.0f, 1080.0f, 2190.0f});
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = scene.CreateObject("Safe", &canvas.transform());
    auto& rt = panel.AddComponent<engine::RectTransform>();
    rt.sizeDelta = {0.0f, 0.0f};
    panel.AddComponent<game::Kelo_SafeAreaPanel>();
    scene.Step(0.016);

    EXPECT_FLOAT_EQ(rt.anchorMin.x, 0.0f);
    // The safe area starts 90 pixels up a 2340 pixel display, 90 / 2340 = 0.03846, and ends at (90
    // + 2190) / 2340 = 0.97436.
    EXPECT_NEAR(rt.anchorMin.y, 0.03846f, 1e-5);
    EXPECT_FLOAT_EQ(rt.anchorMax.x, 1.0f);
    EXPECT_NEAR(rt.anchorMax.y, 0.97436f, 1e-5);
    EXPECT_EQ(rt.sizeDelta, engine::Vec2(0.0f, 0.0f));
    const engine::Rect onScreen = rt.screenRect();
    EXPECT_NEAR(onScreen.y, 90.0f, 0.01f);
    EXPECT_NEAR(onScreen.height, 2190.0f, 0.01f);

    // Applied once: a later change of the display leaves the panel as it was.
    scene.display().SetSafeArea({0.0f, 0.0f, 1080.0f, 2340.0f});
    scene.Step(0.016);
    // Fitting again to the full-height area would have moved this anchor to 0.
    EXPECT_NEAR(rt.anchorMin.y, 0.03846f, 1e-5);
}

TEST(SafeAreaPanel, GivesItselfARectTransformWhenItsObjectHasNone) {
    engine::Scene scene;
    engine::GameObject& panel = scene.CreateObject("Safe");
    panel.AddComponent<game::Kelo_SafeAreaPanel>();
    scene.Step(0.016);
    const auto* rt = panel.GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    // No safe area was set in this scene, so the added rect spans its whole parent.
    EXPECT_EQ(rt->anchorMin, engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(rt->anchorMax, engine::Vec2(1.0f, 1.0f));
}

}  // namespace
