// The shipped screen templates: each carries its screen and panel, and on every shape of
// screen, notched phones included, everything it shows lies inside the safe area at the size
// the reference layout gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/FlowFixture.h"
#include "game/gui/GUIScreen.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/SettingsPanel.h"
#include "game/gui/StatisticsPanel.h"
#include "game/gui/StartPanel.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingEntry.h"

namespace {

using game::GUIScreenType;

struct TemplateCase {
    const char* name;
    std::function<engine::TemplatePtr()> make;
    GUIScreenType type;
    std::function<bool(const engine::GameObject&)> hasPanel;
    // The longest text a label may carry: the popups have sentences and row captions.
    std::size_t longestText = 12;
    // Brings the screen to the state checked, once it has run a while.
    std::function<void(engine::GameObject&)> prepare = {};
};

bool HasSettingsPanel(const engine::GameObject& r) {
    auto* p = r.GetComponentInChildren<game::SettingsPanel>();
    return p && p->closeButton && p->confirmButton && p->cancelButton && p->confirmation &&
           p->rows.size() == game::SettingEntries().size();
}

const TemplateCase kCases[] = {
    {"Tutorial", game::MakeTutorialScreen, GUIScreenType::Tutorial,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::StartPanel>();
         return p && p->tapToStartButton;
     }},
    {"Gameplay", game::MakeGameplayScreen, GUIScreenType::Gameplay,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameplayPanel>();
         return p && p->levelTMP && p->progressBar && p->predictedProgressBar && p->levelUpAnimation && p->scoreTMP &&
                p->bestScoreTMP;
     }},
    {"GameoverWin", game::MakeGameoverWinScreen, GUIScreenType::GameoverWin,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameOverPanel>();
         return p && p->scoreTMP && p->nextBtn && p->roundScoreTMP && p->bestScoreTMP;
     }},
    {"GameoverLose", game::MakeGameoverLoseScreen, GUIScreenType::GameoverLose,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::GameOverPanel>();
         return p && p->scoreTMP && p->nextBtn && p->roundScoreTMP && p->bestScoreTMP;
     }},
    {"Settings", game::MakeSettingsScreen, GUIScreenType::Settings, HasSettingsPanel, 20},
    {"SettingsAskingToClear", game::MakeSettingsScreen, GUIScreenType::Settings, HasSettingsPanel, 60,
     [](engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::SettingsPanel>();
         p->Press(game::setting::kClearData);
         ASSERT_TRUE(p->asking());
     }},
    {"Statistics", game::MakeStatisticsScreen, GUIScreenType::Statistics,
     [](const engine::GameObject& r) {
         auto* p = r.GetComponentInChildren<game::StatisticsPanel>();
         return p && p->closeButton && p->valueLabels.size() == game::StatisticsPanel::StatisticsRows().size();
     },
     30},
};

// Screens as devices have them: size in pixels, safe area, and pixels per dp (0: not a phone).
struct Shape {
    const char* name;
    int width, height;
    engine::Rect safe;
    float pixelsPerDp;
};

const Shape kShapes[] = {
    {"phone 9:19.5 with notch", 1170, 2532, {0.0f, 102.0f, 1170.0f, 2289.0f}, 3.0f},
    {"phone 9:19.5 landscape", 2532, 1170, {141.0f, 63.0f, 2250.0f, 1107.0f}, 3.0f},
    {"phone 9:16 at 360 dp", 1080, 1920, {0.0f, 0.0f, 1080.0f, 1920.0f}, 3.0f},
    {"phone 9:21", 1080, 2520, {0.0f, 0.0f, 1080.0f, 2520.0f}, 2.75f},
    {"small phone 9:16", 720, 1280, {0.0f, 0.0f, 720.0f, 1280.0f}, 2.0f},
    {"tablet 3:4", 1536, 2048, {0.0f, 0.0f, 1536.0f, 2048.0f}, 2.0f},
    {"tablet 4:3", 2048, 1536, {0.0f, 0.0f, 2048.0f, 1536.0f}, 2.0f},
    {"desktop 16:9", 960, 540, {0.0f, 0.0f, 960.0f, 540.0f}, 0.0f},
    {"desktop 21:9", 2520, 1080, {0.0f, 0.0f, 2520.0f, 1080.0f}, 0.0f},
};

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
}

class ScreenTemplatesOnAShape : public ::testing::Test {
protected:
    engine::GameObject& Open(const TemplateCase& c, const Shape& shape) {
        game::RegisterScreenTemplates();
        scene_ = std::make_unique<engine::Scene>();
        scene_->CreateObject("GameManager").AddComponent<game::GameManager>();
        scene_->display().SetSize(shape.width, shape.height);
        scene_->display().SetSafeArea(shape.safe);
        scene_->display().SetPixelsPerDp(shape.pixelsPerDp);
        engine::GameObject& root = scene_->Instantiate(*c.make());
        // Past the HUD's start animation, which swells the badge.
        for (int i = 0; i < 40; ++i) scene_->Step(0.016);
        if (c.prepare) {
            c.prepare(root);
            scene_->Step(0.016);
        }
        return root;
    }

    // The game manager asks for the start screen, whose template these scenes leave out: the
    // only error they may log.
    void TearDown() override {
        for (const engine::Log::Line& line : log_.lines()) {
            if (line.error) {
                EXPECT_EQ(line.text, "No GUIScreen prefab with _panelType: Tutorial");
            }
        }
    }

    flowtest::GameEnvironment env_{"templates"};
    engine::Log::Capture log_;
    std::unique_ptr<engine::Scene> scene_;
};

// What the player sees of each screen: its own elements (the layout frames and a full-display
// shade set aside).
std::vector<engine::RectTransform*> Shown(engine::GameObject& root) {
    std::vector<engine::RectTransform*> shown;
    for (auto* rt : root.GetComponentsInChildren<engine::RectTransform>()) {
        const std::string& name = rt->gameObject().name();
        if (&rt->gameObject() == &root || name == "SafeArea" || name == "Column" || name == "Shade") continue;
        shown.push_back(rt);
    }
    return shown;
}

TEST_F(ScreenTemplatesOnAShape, EachCarriesItsScreenAndPanelAndStaysInsideTheSafeArea) {
    for (const Shape& shape : kShapes)
        for (const TemplateCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " on " + shape.name);
            engine::GameObject& root = Open(c, shape);
            const auto* screen = root.GetComponent<game::GUIScreen>();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->GUIScreenType, c.type);
            EXPECT_EQ(c.make()->name, game::ToString(c.type));
            EXPECT_TRUE(c.hasPanel(root));

            const std::vector<engine::RectTransform*> shown = Shown(root);
            EXPECT_GE(shown.size(), 3u);
            for (auto* rt : shown) {
                SCOPED_TRACE(rt->gameObject().name());
                const engine::Rect r = rt->screenRect();
                EXPECT_TRUE(Within(r, shape.safe)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
                EXPECT_GT(r.width, 0.0f);
                EXPECT_GT(r.height, 0.0f);
            }
            for (auto* label : root.GetComponentsInChildren<engine::TextLabel>()) EXPECT_LE(label->text.size(), c.longestText);
        }
}

// The layout is one picture scaled: on every shape each element keeps its layout size times one
// factor, text with it, that factor matches the safe area's width on tall screens and its
// height on wide ones (unless a phone's density asks for more), and a button never shrinks
// below a finger's 48 dp.
TEST_F(ScreenTemplatesOnAShape, ElementsAndTextScaleWithTheScreenAndButtonsStayFingerSized) {
    for (const Shape& shape : kShapes)
        for (const TemplateCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " on " + shape.name);
            engine::GameObject& root = Open(c, shape);
            const float fit = std::min(shape.safe.width / 1080.0f, shape.safe.height / 1920.0f);
            const float scale = root.GetComponent<engine::Canvas>()->scaleFactor();
            if (shape.pixelsPerDp <= 0.0f) {
                EXPECT_FLOAT_EQ(scale, fit);
            }
            EXPECT_GE(scale, fit);
            for (auto* rt : Shown(root)) {
                SCOPED_TRACE(rt->gameObject().name());
                if (rt->anchorMin != rt->anchorMax) continue;
                EXPECT_NEAR(rt->screenRect().height, rt->sizeDelta.y * scale, 0.01f);
            }
            for (auto* label : root.GetComponentsInChildren<engine::TextLabel>()) {
                const auto* rt = label->gameObject().GetComponent<engine::RectTransform>();
                EXPECT_NEAR(rt->screenScale().y, scale, 1e-4f);
            }
            if (shape.pixelsPerDp <= 0.0f) continue;
            for (auto* button : root.GetComponentsInChildren<engine::Button>()) {
                const engine::Rect r = button->gameObject().GetComponent<engine::RectTransform>()->screenRect();
                EXPECT_GE(r.height / shape.pixelsPerDp, 48.0f) << button->gameObject().name();
                EXPECT_GE(r.width / shape.pixelsPerDp, 48.0f) << button->gameObject().name();
            }
        }
}

// The board is framed below the HUD's band; nothing of the HUD may reach lower, and its
// elements other than those drawn over one another (the bars, the badge's number) stay apart.
TEST_F(ScreenTemplatesOnAShape, TheHudKeepsToItsBandAtTheTopOfTheSafeArea) {
    const TemplateCase& hud = kCases[1];
    ASSERT_EQ(hud.type, GUIScreenType::Gameplay);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine::GameObject& root = Open(hud, shape);
        const float scale = root.GetComponent<engine::Canvas>()->scaleFactor();
        const float bandBottom = shape.safe.y + shape.safe.height - game::kHudBandHeight * scale;
        const std::vector<engine::RectTransform*> shown = Shown(root);
        for (auto* rt : shown) EXPECT_GE(rt->screenRect().y, bandBottom - 0.5f) << rt->gameObject().name();
        const char* apart[] = {"LevelBadge", "Score", "BestScore", "BestCaption", "ProgressBar", "SettingsButton"};
        for (const char* a : apart)
            for (const char* b : apart) {
                if (std::string(a) >= std::string(b)) continue;
                const engine::Rect ra = scene_->Find(a)->GetComponent<engine::RectTransform>()->screenRect();
                const engine::Rect rb = scene_->Find(b)->GetComponent<engine::RectTransform>()->screenRect();
                EXPECT_FALSE(Overlap(ra, rb)) << a << " and " << b;
            }
    }
}

}  // namespace

namespace {

// The popups' parts that must not lie over one another on any shape: the settings rows may go
// into columns side by side and the statistics chart shrinks, but neither may run into the
// title, the buttons or each other.
struct PopupParts {
    std::size_t caseIndex;
    std::vector<std::string> apart;
};

std::vector<std::string> SettingsParts() {
    std::vector<std::string> parts{"Title", game::screen_text::kCloseName};
    // Actions stand as buttons, two of them side by side in one row, and so do two switches
    // that share a row.
    bool shared = false;
    for (const game::SettingEntry& e : game::SettingEntries()) {
        const bool button = e.kind == game::SettingEntry::Kind::Action || e.sharesRow || shared;
        parts.push_back(button ? game::screen_text::kSettingPrefix + e.name : "Row_" + e.name);
        shared = e.sharesRow;
    }
    return parts;
}

std::vector<std::string> StatisticsParts() {
    std::vector<std::string> parts{"Title", "ChartCaption", "Chart", "StatisticsClose"};
    for (std::size_t i = 0; i < game::StatisticsPanel::StatisticsRows().size(); ++i) {
        parts.push_back("Name" + std::to_string(i));
        parts.push_back("Value" + std::to_string(i));
    }
    return parts;
}

TEST_F(ScreenTemplatesOnAShape, PopupPartsStayApart) {
    const PopupParts popups[] = {{4, SettingsParts()}, {6, StatisticsParts()}};
    for (const PopupParts& popup : popups)
        for (const Shape& shape : kShapes) {
            const TemplateCase& c = kCases[popup.caseIndex];
            SCOPED_TRACE(std::string(c.name) + " on " + shape.name);
            Open(c, shape);
            for (const std::string& a : popup.apart)
                for (const std::string& b : popup.apart) {
                    if (a >= b) continue;
                    engine::GameObject* oa = scene_->Find(a);
                    engine::GameObject* ob = scene_->Find(b);
                    ASSERT_TRUE(oa && ob) << a << " or " << b;
                    EXPECT_FALSE(Overlap(oa->GetComponent<engine::RectTransform>()->screenRect(),
                                         ob->GetComponent<engine::RectTransform>()->screenRect()))
                        << a << " and " << b;
                }
        }
}

}  // namespace

namespace {

engine::Rect ScreenRectOf(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
}

const char* const kStartButtons[] = {"TapToStart", "DailyButton", "StatisticsButton"};

// The start screen's buttons lie where the board's framing keeps clear of (beside the board
// when the screen is held sideways, under it when upright), apart from each other and from
// the title and the gear.
TEST_F(ScreenTemplatesOnAShape, TheStartButtonsLieInTheAreaTheBoardKeepsClearOf) {
    const TemplateCase& tutorial = kCases[0];
    ASSERT_EQ(tutorial.type, GUIScreenType::Tutorial);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine::GameObject& root = Open(tutorial, shape);
        const auto* panel = root.GetComponentInChildren<game::StartPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->beside(), shape.safe.width > shape.safe.height);
        const engine::Rect area = game::StartButtonsArea(scene_->display());
        const engine::Rect clear = game::ClearOfStartButtons(scene_->display());
        EXPECT_FALSE(Overlap(area, clear));
        const char* apart[] = {"TapToStart", "DailyButton", "StatisticsButton", "Title", "SettingsButton"};
        for (const char* a : apart) {
            const engine::Rect ra = ScreenRectOf(*scene_, a);
            if (std::string(a) != "Title" && std::string(a) != "SettingsButton") {
                EXPECT_TRUE(Within(ra, area)) << a << " at " << ra.x << "," << ra.y << " " << ra.width << "x" << ra.height;
            }
            for (const char* b : apart) {
                if (std::string(a) < std::string(b)) {
                    EXPECT_FALSE(Overlap(ra, ScreenRectOf(*scene_, b))) << a << " and " << b;
                }
            }
        }
    }
}

// A phone turned while the start screen shows: the buttons go beside the board and, turned
// back, return to exactly the places the template gave them. (A phone without a notch: the
// safe-area panel takes its anchors once.)
TEST_F(ScreenTemplatesOnAShape, TurningThePhoneMovesTheStartButtonsAndBack) {
    const Shape& upright = kShapes[2];
    const Shape sideways{"phone 16:9 at 360 dp", 1920, 1080, {0.0f, 0.0f, 1920.0f, 1080.0f}, 3.0f};
    Open(kCases[0], upright);
    std::vector<engine::Rect> before;
    for (const char* name : kStartButtons) before.push_back(ScreenRectOf(*scene_, name));

    scene_->display().SetSize(sideways.width, sideways.height);
    scene_->display().SetSafeArea(sideways.safe);
    scene_->Step(0.016);
    const engine::Rect area = game::StartButtonsArea(scene_->display());
    for (const char* name : kStartButtons) EXPECT_TRUE(Within(ScreenRectOf(*scene_, name), area)) << name;

    scene_->display().SetSize(upright.width, upright.height);
    scene_->display().SetSafeArea(upright.safe);
    scene_->Step(0.016);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ScreenRectOf(*scene_, kStartButtons[i]), before[i]) << kStartButtons[i];
}

}  // namespace
