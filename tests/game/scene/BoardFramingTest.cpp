// The main scene's camera on every shape of screen from 9:21 portrait to 21:9 landscape: the
// whole board, its plate's outer edge and gold blocks at their tallest, lies inside the frame
// with the margin, below the HUD's band; the camera keeps its angle and refits on a resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFraming.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/FlowFixture.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct Shape {
    const char* name;
    int width, height;
};

const Shape kShapes[] = {{"9:21", 1080, 2520}, {"9:19.5", 1170, 2532}, {"9:16", 1080, 1920},
                         {"3:4", 1536, 2048},  {"4:3", 2048, 1536},    {"16:9", 1920, 1080},
                         {"21:9", 2520, 1080}};

// A block body's top stands this far above its origin (the body the renderer draws).
constexpr float kBodyTop = 2.55f;

// One main scene at one screen size.
class FramedScene {
public:
    FramedScene(const flowtest::GameEnvironment& env, int width, int height) {
        scene.display().SetSize(width, height);
        game::PrepareGame(WOBBLY_ASSETS_DIR, env.folder);
        parts = game::BuildMainScene(scene, game::MainSceneSettings{});
        for (int i = 0; i < 5; ++i) scene.Step(flowtest::kFrame);
        hud = &scene.Instantiate(*game::MakeGameplayScreen());
        scene.Step(flowtest::kFrame);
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

    // The lowest point of the HUD on screen.
    float HudBottom() {
        float bottom = 1e9f;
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
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        flowtest::GameEnvironment env{"framing"};
        FramedScene framed(env, shape.width, shape.height);
        framed.ExpectBoardFramed();
    }
}

TEST(BoardFraming, AResizedWindowRefitsTheBoardAtTheSameAngle) {
    flowtest::GameEnvironment env{"framing"};
    FramedScene framed(env, 1080, 1920);
    const engine::Quat angle = framed.parts.camera->transform().rotation();
    for (const Shape& shape : {kShapes[6], kShapes[0], kShapes[3]}) {
        SCOPED_TRACE(shape.name);
        framed.scene.display().SetSize(shape.width, shape.height);
        framed.scene.Step(flowtest::kFrame);
        framed.ExpectBoardFramed();
        EXPECT_NEAR(std::abs(glm::dot(framed.parts.camera->transform().rotation(), angle)), 1.0f, 1e-5f);
    }
}

}  // namespace
