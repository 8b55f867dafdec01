// Screens that open over another hide it: a popup over the whole display has an opaque
// backdrop, and a screen that lets the dimmed board show around its card keeps its words on a
// card nothing shows through, on upright and sideways screens alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/scene/ScreenTemplates.h"

namespace {

struct BackdropCase {
    const char* name;
    std::function<engine::TemplatePtr()> make;
    // The element that hides what lies behind: a full-display shade, or the screen's card.
    const char* cover;
    bool wholeDisplay;
};

const BackdropCase kBackdrops[] = {
    {"Statistics", game::MakeStatisticsScreen, "Shade", true},
    {"Daily", game::MakeDailyScreen, "Shade", true},
    {"Settings", game::MakeSettingsScreen, "Card", false},
    {"GameoverWin", game::MakeGameoverWinScreen, "ResultCard", false},
    {"GameoverLose", game::MakeGameoverLoseScreen, "ResultCard", false},
};

struct BackdropShape {
    const char* name;
    int width, height;
};

const BackdropShape kBackdropShapes[] = {{"9:16", 1080, 1920}, {"3:4", 1536, 2048}, {"16:9", 1920, 1080}};

bool LiesWithin(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool IsOnAButton(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Button>()) return true;
    return false;
}

class ScreenBackdrop : public ::testing::Test {
protected:
    engine::GameObject& Open(const BackdropCase& c, const BackdropShape& shape) {
        game::RegisterScreenTemplates();
        scene_ = std::make_unique<engine::Scene>();
        scene_->CreateObject("GameManager").AddComponent<game::GameManager>();
        scene_->display().SetSize(shape.width, shape.height);
        engine::GameObject& root = scene_->Instantiate(*c.make());
        for (int i = 0; i < 40; ++i) scene_->Step(0.016);
        return root;
    }

    // The game manager asks for the start screen, whose template these scenes leave out.
    void TearDown() override {
        for (const engine::Log::Line& line : log_.lines()) {
            if (line.error) {
                EXPECT_EQ(line.text, "No GUIScreen prefab with _panelType: Tutorial");
            }
        }
    }

    flowtest::GameEnvironment env_{"backdrops"};
    engine::Log::Capture log_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST_F(ScreenBackdrop, NothingBehindAScreenShowsThroughItsBackdropOrCard) {
    for (const BackdropShape& shape : kBackdropShapes) {
        for (const BackdropCase& c : kBackdrops) {
            SCOPED_TRACE(std::string(c.name) + " on " + shape.name);
            engine::GameObject& root = Open(c, shape);
            engine::GameObject* cover = nullptr;
            for (auto* image : root.GetComponentsInChildren<engine::Image>())
                if (image->gameObject().name() == c.cover) cover = &image->gameObject();
            ASSERT_NE(cover, nullptr);
            EXPECT_EQ(cover->GetComponent<engine::Image>()->color.a, 1.0f) << "what lies behind shows through";
            const engine::Rect covered = cover->GetComponent<engine::RectTransform>()->screenRect();
            if (c.wholeDisplay) {
                EXPECT_TRUE(LiesWithin({0.0f, 0.0f, float(shape.width), float(shape.height)}, covered))
                    << "the backdrop leaves part of the display uncovered";
                continue;
            }
            // Buttons are faces of their own; every other word stands on the card.
            for (auto* label : root.GetComponentsInChildren<engine::TextLabel>()) {
                const engine::GameObject& object = label->gameObject();
                if (!object.activeInHierarchy() || IsOnAButton(object) || label->text.empty()) continue;
                const engine::Rect r = object.GetComponent<engine::RectTransform>()->screenRect();
                EXPECT_TRUE(LiesWithin(r, covered)) << object.name() << " at " << r.x << "," << r.y << " " << r.width << "x"
                                                << r.height << " lies off the card " << covered.x << "," << covered.y
                                                << " " << covered.width << "x" << covered.height;
            }
        }
    }
}

}  // namespace
