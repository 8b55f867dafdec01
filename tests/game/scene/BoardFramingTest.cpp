// The main scene's camera on every shape of screen from 9:21 portrait to 21:9 landscape: the
// whole board, its plate's outer edge and gold blocks at their tallest, lies inside the frame
// with the margin, below the HUD's band; the camera keeps its angle and refits on a resize.
// Before play the start screen's buttons lie clear of the board, and on portrait phones the
// board stands where it will stand in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFraming.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct FramedShape {
    const char* name;
    int width, height;
    // As a device reports them; none: the whole display, and no density.
    engine::Rect safe{};
    float pixelsPerDp = 0.0f;
};

const FramedShape kFramedShapes[] = {{"9:21", 1080, 2520}, {"9:19.5", 1170, 2532}, {"9:16", 1080, 1920},
                         {"3:4", 1536, 2048},  {"4:3", 2048, 1536},    {"16:9", 1920, 1080},
                         {"21:9", 2520, 1080}};

// A block body's top stands this far above its origin (the body the renderer draws).
constexpr float kBodyTop = 2.55f;

// One main scene at one screen size.
class FramedScene {
public:
    // In play, unless asked to stay on the start screen.
    // guided: a fresh record's first start, which plays the guided round.
    FramedScene(const flowtest::GameEnvironment& env, const FramedShape& shape, bool started = true, bool guided = false) {
        scene.display().SetSize(shape.width, shape.height);
        if (shape.safe.width > 0.0f) scene.display().SetSafeArea(shape.safe);
        scene.display().SetPixelsPerDp(shape.pixelsPerDp);
        game::PrepareGame(WOBBLY_ASSETS_DIR, env.folder);
        game::MainSceneSettings settings;
        settings.offerGuidedRound = guided;
        parts = game::BuildMainScene(scene, settings);
        for (int i = 0; i < 5; ++i) scene.Step(flowtest::kFrame);
        if (guided) {
            for (int i = 0; i < 30; ++i) scene.Step(flowtest::kFrame);
            return;
        }
        if (!started) return;
        parts.gameManager->HideTutorial();
        // Past the start screen's fade, and the board's glide to its place in play.
        for (int i = 0; i < 30; ++i) scene.Step(flowtest::kFrame);
        game::GUIScreen* screen = parts.guiManager->GetGUIScreen(game::GUIScreenType::Gameplay, false);
        hud = screen ? &screen->gameObject() : nullptr;
    }
    FramedScene(const flowtest::GameEnvironment& env, int width, int height) : FramedScene(env, FramedShape{"", width, height}) {}

    // The board's rectangle on the screen: what of it the player sees and taps, or with the
    // plate's rim around it.
    Rect BoardRect(bool withRim = false) const {
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        std::vector<Vec3> points = BoardPoints();
        if (withRim) {
            const std::vector<Vec3> rim = RimPoints();
            points.insert(points.end(), rim.begin(), rim.end());
        }
        for (const Vec3& p : points) {
            const Vec3 s = parts.camera->WorldToScreenPoint(p);
            left = std::min(left, s.x), right = std::max(right, s.x);
            bottom = std::min(bottom, s.y), top = std::max(top, s.y);
        }
        return {left, bottom, right - left, top - bottom};
    }

    // What the player must see of the board: every tile's outer corners on the board and at
    // a gold block's top.
    std::vector<Vec3> BoardPoints() const {
        std::vector<Vec3> points;
        const float half = 0.5f;
        const float top = game::Block::HeightForValue(10) + kBodyTop;
        for (const auto& column : parts.grid->Tiles())
            for (const game::Tile* tile : column)
                for (float dx : {-half, half})
                    for (float dz : {-half, half})
                        for (float y : {0.0f, top}) points.push_back(tile->TilePosition() + Vec3(dx, y, dz));
        return points;
    }

    // The outer corners of the plate under the tiles, at its top and its foot: it reaches a
    // little beyond the outer tiles.
    std::vector<Vec3> RimPoints() const {
        const auto& tiles = parts.grid->Tiles();
        const Vec3 first = tiles.front().front()->TilePosition(), last = tiles.back().back()->TilePosition();
        const Vec3 centre = 0.5f * (first + last);
        const float half = 0.55f * static_cast<float>(tiles.size());
        std::vector<Vec3> points;
        for (float dx : {-half, half})
            for (float dz : {-half, half})
                for (float y : {0.0f, -0.3f}) points.push_back(centre + Vec3(dx, y, dz));
        return points;
    }

    // The lowest point of the HUD on screen.
    float HudBottom() {
        float bottom = 1e9f;
        if (!hud) {
            ADD_FAILURE() << "no HUD open";
            return bottom;
        }
        for (auto* rt : hud->GetComponentsInChildren<engine::RectTransform>()) {
            const std::string& name = rt->gameObject().name();
            if (rt->gameObject().GetComponent<engine::Canvas>() || name == "SafeArea" || name == "Column") continue;
            bottom = std::min(bottom, rt->screenRect().y);
        }
        return bottom;
    }

    // Checks the board's place on the screen as it is now.
    void ExpectBoardFramed() {
        const engine::Camera& camera = *parts.camera;
        const float w = float(scene.display().width()), h = float(scene.display().height());
        // The margin is taken from the frame area's shorter side; half of it is a safe floor.
        const float margin = game::kBoardFrameMargin * std::min(w, h) * 0.5f;
        const float hudBottom = HudBottom();
        float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
        for (const Vec3& p : BoardPoints()) {
            const Vec3 s = camera.WorldToScreenPoint(p);
            ASSERT_GT(s.z, 0.0f);
            lowest = std::min(lowest, s.y), highest = std::max(highest, s.y);
            left = std::min(left, s.x), right = std::max(right, s.x);
        }
        EXPECT_GE(left, margin);
        EXPECT_LE(right, w - margin);
        EXPECT_GE(lowest, margin);
        EXPECT_LE(highest, hudBottom - margin) << "the board reaches under the HUD";
        EXPECT_LT(hudBottom, h);
        // Not lost in the middle of the screen either: it fills one of the two directions.
        const float fillX = (right - left) / w;
        const float fillY = (highest - lowest) / hudBottom;
        EXPECT_GT(std::max(fillX, fillY), 0.8f) << fillX << " " << fillY;
        // Centred across.
        EXPECT_NEAR(0.5f * (left + right), 0.5f * w, 0.02f * w);
    }

    engine::Scene scene;
    game::MainSceneParts parts;
    engine::GameObject* hud = nullptr;
};

TEST(BoardFraming, TheWholeBoardLiesInsideTheMarginAndBelowTheHudOnEveryShape) {
    for (const FramedShape& shape : kFramedShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape.width, shape.height);
        framed.ExpectBoardFramed();
    }
}

// As large as the space below the HUD allows: with its rim and its blocks at their tallest the
// board reaches the margin on two opposite sides.
TEST(BoardFraming, TheBoardIsAsLargeAsTheSpaceBelowTheHudAllowsOnEveryShape) {
    for (const FramedShape& shape : kFramedShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape.width, shape.height);
        const Rect fitted = framed.parts.camera->gameObject().GetComponent<engine::CameraFraming>()->FittedArea();
        const Rect board = framed.BoardRect(true);
        const float fill = std::max(board.width / fitted.width, board.height / fitted.height);
        EXPECT_GT(fill, 0.97f) << "board " << board.width << "x" << board.height << " in " << fitted.width << "x"
                               << fitted.height;
    }
}

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool RectWithin(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Blocks falling in from the far side and the bursts of merges pass behind the HUD: the scene
// is drawn below its band only, and no HUD text or image reaches into where the scene is drawn.
TEST(BoardFraming, TheSceneIsDrawnBelowTheHudsBandOnly) {
    for (const FramedShape& shape : kFramedShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape.width, shape.height);
        ASSERT_NE(framed.hud, nullptr);
        const std::optional<Rect> drawn = framed.parts.camera->drawArea();
        ASSERT_TRUE(drawn.has_value()) << "the scene is drawn over the whole display, HUD band included";
        EXPECT_TRUE(RectWithin(framed.BoardRect(), *drawn)) << "the board is drawn whole";
        int seen = 0;
        for (const engine::RectTransform* element : framed.hud->GetComponentsInChildren<engine::RectTransform>()) {
            const engine::GameObject& object = element->gameObject();
            if (!object.GetComponent<engine::Image>() && !object.GetComponent<engine::TextLabel>()) continue;
            const Rect r = element->screenRect();
            ++seen;
            EXPECT_FALSE(RectsOverlap(r, *drawn)) << object.name() << " at " << r.x << "," << r.y << " " << r.width << "x"
                                             << r.height << " lies where the scene is drawn";
        }
        EXPECT_GT(seen, 3);
    }
}

// The framing's shapes and, as devices report them, phones held both ways and a square window.
const FramedShape kStartShapes[] = {
    {"9:21", 1080, 2520},
    {"9:19.5", 1170, 2532},
    {"9:16", 1080, 1920},
    {"3:4", 1536, 2048},
    {"1:1", 1000, 1000},
    {"4:3", 2048, 1536},
    {"16:9", 1920, 1080},
    {"21:9", 2520, 1080},
    {"desktop 960x540", 960, 540},
    {"desktop 1280x720", 1280, 720},
    {"phone 9:19.5 with notch", 1170, 2532, {0.0f, 102.0f, 1170.0f, 2289.0f}, 3.0f},
    {"phone 9:19.5 landscape", 2532, 1170, {141.0f, 63.0f, 2250.0f, 1107.0f}, 3.0f},
    {"phone 9:16 landscape", 1920, 1080, {0.0f, 0.0f, 1920.0f, 1080.0f}, 3.0f},
    {"tablet 4:3 at 2 px/dp", 2048, 1536, {0.0f, 0.0f, 2048.0f, 1536.0f}, 2.0f},
};

// A press meant for a block must not land on a button, and no button may hide a block or cut
// into the board's rim: the start screen's buttons lie outside the board's rectangle with its
// plate, inside the safe area, at least a finger wide where the display knows its density;
// the board still keeps the margin.
TEST(BoardFraming, TheStartScreensButtonsLieClearOfTheBoardOnEveryShape) {
    for (const FramedShape& shape : kStartShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape, false);
        ASSERT_NE(framed.parts.guiManager->GetGUIScreen(game::GUIScreenType::Tutorial, false), nullptr);
        const Rect board = framed.BoardRect(true);
        const Rect safe = framed.scene.display().safeArea();
        const float margin = game::kBoardFrameMargin * std::min(safe.width, safe.height) * 0.5f;
        EXPECT_GE(board.x, safe.x + margin);
        EXPECT_LE(board.x + board.width, safe.x + safe.width - margin);
        EXPECT_GE(board.y, safe.y + margin);
        for (const char* name : {"TapToStart", "DailyButton", "StatisticsButton"}) {
            SCOPED_TRACE(name);
            engine::GameObject* button = framed.scene.Find(name);
            ASSERT_NE(button, nullptr);
            const Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_FALSE(RectsOverlap(r, board)) << "button " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                            << ", board " << board.x << "," << board.y << " " << board.width << "x"
                                            << board.height;
            EXPECT_TRUE(RectWithin(r, safe));
            if (shape.pixelsPerDp > 0.0f) {
                EXPECT_GE(r.height / shape.pixelsPerDp, 48.0f);
                EXPECT_GE(r.width / shape.pixelsPerDp, 48.0f);
            }
        }
    }
}

// The guided round's card and its button cover no block on any shape: under the board upright,
// beside it held sideways, where they once lay over the board's front row.
TEST(BoardFraming, TheGuidedRoundsCardAndButtonLieClearOfTheBoardOnEveryShape) {
    for (const FramedShape& shape : kStartShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape, false, true);
        ASSERT_TRUE(framed.parts.gameManager->guidedBoard()) << "the guided round runs";
        const Rect board = framed.BoardRect();
        const Rect safe = framed.scene.display().safeArea();
        for (const char* name : {"GuideCard", game::screen_text::kGuideSkipName}) {
            SCOPED_TRACE(name);
            engine::GameObject* part = framed.scene.Find(name);
            ASSERT_NE(part, nullptr);
            ASSERT_TRUE(part->activeInHierarchy());
            const Rect r = part->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_FALSE(RectsOverlap(r, board)) << r.x << "," << r.y << " " << r.width << "x" << r.height << ", board " << board.x
                                            << "," << board.y << " " << board.width << "x" << board.height;
            EXPECT_TRUE(RectWithin(r, safe));
        }
    }
}

// Upright phones have room for the buttons under the board: starting play moves nothing.
TEST(BoardFraming, OnPortraitPhonesTheBoardStandsOnTheStartScreenWhereItStandsInPlay) {
    for (const FramedShape& shape : {kStartShapes[0], kStartShapes[1], kStartShapes[2], kStartShapes[10]}) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape, false);
        const Vec3 before = framed.parts.camera->transform().position();
        framed.parts.gameManager->HideTutorial();
        for (int i = 0; i < 3; ++i) framed.scene.Step(flowtest::kFrame);
        EXPECT_EQ(framed.parts.camera->transform().position(), before);
    }
}

// Where the board made room for the buttons it glides back to the play framing once play starts.
TEST(BoardFraming, StartingPlayGivesTheBoardItsPlaceBelowTheHudBack) {
    for (const FramedShape& shape : {kStartShapes[3], kStartShapes[4], kStartShapes[5]}) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape, false);
        const Vec3 before = framed.parts.camera->transform().position();
        framed.parts.gameManager->HideTutorial();
        framed.scene.Step(flowtest::kFrame);
        const Vec3 gliding = framed.parts.camera->transform().position();
        for (int i = 0; i < 30; ++i) framed.scene.Step(flowtest::kFrame);
        EXPECT_NE(gliding, framed.parts.camera->transform().position()) << "the board jumped to its place";
        game::GUIScreen* screen = framed.parts.guiManager->GetGUIScreen(game::GUIScreenType::Gameplay, false);
        ASSERT_NE(screen, nullptr);
        framed.hud = &screen->gameObject();
        framed.ExpectBoardFramed();
        EXPECT_NE(framed.parts.camera->transform().position(), before) << "the board made no room on the start screen";
    }
}

TEST(BoardFraming, AResizedWindowRefitsTheBoardAtTheSameAngle) {
    flowtest::GameEnvironment env{"framing"};
    FramedScene framed(env, 1080, 1920);
    const engine::Quat angle = framed.parts.camera->transform().rotation();
    for (const FramedShape& shape : {kFramedShapes[6], kFramedShapes[0], kFramedShapes[3]}) {
        SCOPED_TRACE(shape.name);
        framed.scene.display().SetSize(shape.width, shape.height);
        framed.scene.Step(flowtest::kFrame);
        framed.ExpectBoardFramed();
        EXPECT_NEAR(std::abs(glm::dot(framed.parts.camera->transform().rotation(), angle)), 1.0f, 1e-5f);
    }
}

}  // namespace
