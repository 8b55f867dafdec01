// Screens of one layer take turns as the player starts to play: the start screen fades out
// before the HUD fades in, so its title is never drawn under the HUD's badge.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"
#include "game/scene/MainScene.h"

namespace {

float Alpha(game::GUIManager& screens, game::GUIScreenType type) {
    game::GUIScreen* screen = screens.GetGUIScreen(type, false);
    const engine::CanvasGroup* group = screen ? screen->view() : nullptr;
    return group ? group->alpha() : 0.0f;
}

TEST(ScreensTakeTurns, TheStartScreenHasFadedBeforeTheHudFadesIn) {
    flowtest::GameEnvironment env{"screens-take-turns"};
    engine::Scene scene;
    scene.display().SetSize(1080, 1920);
    game::PrepareGame(WOBBLY_ASSETS_DIR, env.folder);
    game::MainSceneParts parts = game::BuildMainScene(scene, game::MainSceneSettings{});
    for (int i = 0; i < 60; ++i) scene.Step(flowtest::kFrame);
    game::GUIManager& screens = *parts.guiManager;
    // The start screen as the closing list sees it: found before it is closed.
    game::GUIScreen* start = screens.GetGUIScreen(game::GUIScreenType::Tutorial, false);
    ASSERT_NE(start, nullptr);
    ASSERT_GT(start->view()->alpha(), 0.99f);
    const engine::Ref<game::GUIScreen> leaving(*start);

    parts.gameManager->HideTutorial();
    float hud = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Step(flowtest::kFrame);
        const float title = leaving ? leaving->view()->alpha() : 0.0f;
        hud = Alpha(screens, game::GUIScreenType::Gameplay);
        EXPECT_FALSE(title > 0.02f && hud > 0.02f) << "frame " << i << ": start screen at " << title << ", HUD at " << hud;
    }
    EXPECT_GT(hud, 0.99f) << "the HUD came up";
}

}  // namespace
