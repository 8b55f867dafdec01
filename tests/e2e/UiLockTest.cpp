// The main scene's UI input lock: a button press switches UI input off for a moment, so one
// tap cannot also press the button that the next screen puts under the finger.
#include <gtest/gtest.h>

#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "engine/ui/UIEventSystem.h"
#include "frontends/headless/GameSession.h"
#include "game/gui/GUIEventSystemLock.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

using UiLock = CliTest;

TEST_F(UiLock, AButtonPressLocksUiInputForAMoment) {
    game::PrepareGame(WOBBLY_ASSETS_DIR, data);
    engine::Random::Shared().Seed(3);
    frontends::headless::GameSession session(1.0 / 60.0, 1080, 1920, game::MainSceneSettings{});
    ASSERT_NO_FATAL_FAILURE(Settle(session));
    engine::UIEventSystem& events = *session.parts().eventSystem;
    ASSERT_TRUE(events.enabled());
    ASSERT_EQ(session.Click("start"), "");
    EXPECT_FALSE(events.enabled()) << "locked by the press";
    ASSERT_NE(game::GUIEventSystemLock::instance.get(), nullptr);
    EXPECT_EQ(&game::GUIEventSystemLock::instance->gameObject(), &events.gameObject());
    const double pressed = session.gameTime();
    while (session.gameTime() < pressed + 0.15) session.Frame();
    EXPECT_FALSE(events.enabled());
    while (session.gameTime() < pressed + 0.25) session.Frame();
    EXPECT_TRUE(events.enabled()) << "back after the lock's time";
}

}  // namespace
}  // namespace e2e
