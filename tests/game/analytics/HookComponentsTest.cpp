// The analytics and social hooks: single registration, log lines and the time-scale freeze.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/GameAnalyticsManager.h"

namespace {

// Runs the two social hooks inside a scene and reads their effects from the static instance, the
// scene's clock and the captured log. The helper makes two objects with the same hook and steps
// the scene once: the first must stay registered, while the second loses its component but keeps
// its object. The other tests call the hooks directly, as outside callbacks would.
template <class Hook>
void ExpectFirstRegisteredAndLaterCopiesRemoveOnlyThemselves() {
    engine::Scene scene;
    engine::GameObject& a = scene.CreateObject("first");
    Hook& first = a.AddComponent<Hook>();
    engine::GameObject& b = scene.CreateObject("second");
    b.AddComponent<Hook>();
    scene.Step(0.016);
    EXPECT_EQ(Hook::instance.get(), &first);
    EXPECT_EQ(b.GetComponent<Hook>(), nullptr);
    EXPECT_EQ(scene.Find("second"), &b);
}

TEST(HookComponents, TheFirstOfEachTypeRegistersAndASecondLosesOnlyItsComponent) {
    ExpectFirstRegisteredAndLaterCopiesRemoveOnlyThemselves<game::FacebookManager>();
    ExpectFirstRegisteredAndLaterCopiesRemoveOnlyThemselves<game::GameAnalyticsManager>();
}

TEST(HookComponents, TheInstanceIsEmptyUntilAHookIsMade) {
    engine::Scene scene;
    // The instance is static and outlives a scene, so in a shared process this also shows that a
    // hook destroyed with its scene leaves no pointer behind.
    EXPECT_EQ(game::FacebookManager::instance.get(), nullptr);
    EXPECT_EQ(game::GameAnalyticsManager::instance.get(), nullptr);
    // Asking for the instance must not create an object as a side effect.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(HookComponents, HidingTheGameFreezesTimeAndShowingItResumes) {
    engine::Scene scene;
    auto& facebook = scene.CreateObject("social").AddComponent<game::FacebookManager>();
    // The capture starts after the component is made, so lines written while it is set up do not
    // enter the counts below.
    engine::Log::Capture log;
    // False means hidden and true means shown, the reverse of what the method's name suggests.
    facebook.OnHideGame(false);
    EXPECT_EQ(scene.time().timeScale(), 0.0f);
    facebook.OnHideGame(true);
    EXPECT_EQ(scene.time().timeScale(), 1.0f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("FACEBOOK"), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("OnHideGame"), std::string::npos);
}

TEST(HookComponents, TutorialCallbacksWriteTheirLines) {
    engine::Scene scene;
    auto& facebook = scene.CreateObject("social").AddComponent<game::FacebookManager>();
    engine::Log::Capture log;
    facebook.TutorialDoneEvent();
    // The overload with a number writes a different line, and the number does not appear in it.
    facebook.TutorialDoneEvent(3);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "FACEBOOK: TutorialDoneEvent");
    EXPECT_EQ(log.lines()[1].text, "FACEBOOK: LevelDone");
    EXPECT_FALSE(log.lines()[0].error);
}

}  // namespace
