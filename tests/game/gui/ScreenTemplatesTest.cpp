// The shipped screen templates: each carries its screen and panel, and on a notched phone
// everything it shows lies inside the safe area.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/FlowFixture.h"
#include "game/gui/GUIScreen.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/StartPanel.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using game::GUIScreenType;

struct Case {
    const char* name;
    std::function<engine::TemplatePtr()> make;
    GUIScreenType type;
    std::function<bool(const engine::GameObject&)> hasPanel;
};

const Case kCases[] = {
    {"Tutorial", game::MakeTutorialScreen, GUIScreenType::Tutorial,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::StartPanel>();
         return p && p->tapToStartButton;
     }},
    {"Gameplay", game::MakeGameplayScreen, GUIScreenType::Gameplay,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameplayPanel>();
         return p && p->levelTMP && p->progressBar && p->predictedProgressBar && p->levelUpAnimation;
     }},
    {"GameoverWin", game::MakeGameoverWinScreen, GUIScreenType::GameoverWin,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameOverPanel>();
         return p && p->scoreTMP && p->nextBtn;
     }},
    {"GameoverLose", game::MakeGameoverLoseScreen, GUIScreenType::GameoverLose,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameOverPanel>();
         return p && p->scoreTMP && p->nextBtn;
     }},
};

TEST(ScreenTemplates, EachCarriesItsScreenAndPanelAndStaysInsideTheSafeArea) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        flowtest::GameEnvironment env{"templates"};
        game::RegisterScreenTemplates();
        engine::Scene scene;
        scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        scene.display().SetSize(1080, 2340);
        const engine::Rect safe{0.0f, 90.0f, 1080.0f, 2190.0f};
        scene.display().SetSafeArea(safe);
        const engine::TemplatePtr t = c.make();
        EXPECT_EQ(t->name, game::ToString(c.type));
        engine::GameObject& root = scene.Instantiate(*t);
        scene.Step(0.016);

        const auto* screen = root.GetComponent<game::GUIScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GUIScreenType, c.type);
        EXPECT_TRUE(c.hasPanel(root));

        int shown = 0;
        for (auto* rt : root.GetComponentsInChildren<engine::RectTransform>()) {
            if (&rt->gameObject() == &root || rt->gameObject().name() == "SafeArea") continue;
            ++shown;
            const engine::Rect r = rt->screenRect();
            SCOPED_TRACE(rt->gameObject().name());
            EXPECT_GE(r.x, safe.x - 0.5f);
            EXPECT_GE(r.y, safe.y - 0.5f);
            EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f);
            EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f);
            EXPECT_GT(r.width, 0.0f);
            EXPECT_GT(r.height, 0.0f);
        }
        EXPECT_GE(shown, 3);
        for (auto* label : root.GetComponentsInChildren<engine::TextLabel>()) EXPECT_LE(label->text.size(), 12u);
    }
}

}  // namespace
