// Renders the desktop program's start scene under a virtual display and checks the picture:
// every block shows the colour of its value where the camera sees it, and the HUD is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "frontends/desktop/DemoScene.h"
#include "frontends/gl/MeshBuilders.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using frontends::desktop::DemoColor;
using frontends::desktop::DemoTilePosition;
using frontends::desktop::DemoValue;
using frontends::desktop::kDemoSize;
using visual::Box;
using visual::Chroma;
using visual::FirstHit;
using visual::Picture;
using visual::PressAt;

float RestTop(int value) { return float(value - 10) * 0.25f + frontends::gl::kBlockTop; }

std::vector<Box> VisibleBoxes() {
    std::vector<Box> boxes;
    const float half = frontends::gl::kBlockHalfWidth;
    for (int c = 0; c < kDemoSize; ++c)
        for (int r = 0; r < kDemoSize; ++r) {
            const int v = DemoValue(c, r);
            const Vec3 at = DemoTilePosition(c, r);
            boxes.push_back({at - Vec3(half, 0, half), at + Vec3(half, RestTop(v), half), v});
        }
    return boxes;
}

int NearestDemoValue(Color seen) {
    std::vector<Color> palette;
    for (int v = 1; v <= 10; ++v) palette.push_back(DemoColor(v));
    return visual::NearestIndex(seen, palette) + 1;
}

// The demo board, run for a number of frames with the given options.
std::optional<Picture> RenderStartScene(const std::string& name, int frames, const std::string& options = "") {
    // Each test program draws the demo in a folder of its own: a folder is one game's at a time.
    const std::string data = std::string(VISUAL_OUTPUT_DIR) + "/demo-data-" + std::to_string(::getpid());
    std::optional<Picture> picture = visual::Screenshot(name, frames, "--demo --data '" + data + "' " + options);
    std::filesystem::remove_all(data);
    return picture;
}

class VisualBoard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        picture_ = RenderStartScene("start-scene", 30);
    }
    void SetUp() override {
        ASSERT_TRUE(picture_.has_value()) << "the program did not render a screenshot";
        // The same scene, built headless at the screenshot's size, says where things are.
        scene_.display().SetSize(picture_->width, picture_->height);
        frontends::desktop::BuildDemoScene(scene_);
        scene_.Step(1.0 / 60.0);
        camera_ = engine::Camera::main(scene_);
        ASSERT_NE(camera_, nullptr);
    }

    // Where an object of the UI lies on screen.
    engine::Rect ScreenRectOf(const std::string& name) {
        engine::GameObject* object = scene_.Find(name);
        const engine::RectTransform* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->screenRect() : engine::Rect{};
    }
    // Pixels within the rectangle whose colour differs noticeably between two pictures.
    static int Changed(const Picture& a, const Picture& b, const engine::Rect& area) {
        int changed = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const Vec2 p{float(x), float(y)};
                changed += glm::length(Vec3(a.Around(p, 0)) - Vec3(b.Around(p, 0))) > 0.1f;
            }
        return changed;
    }

    static std::optional<Picture> picture_;
    engine::Scene scene_;
    engine::Camera* camera_ = nullptr;
};

std::optional<Picture> VisualBoard::picture_;

TEST_F(VisualBoard, EveryBlockShowsTheColourOfItsValueWhereItIsSeen) {
    const std::vector<Box> boxes = VisibleBoxes();
    for (int c = 0; c < kDemoSize; ++c)
        for (int r = 0; r < kDemoSize; ++r) {
            const Vec3 topCentre = DemoTilePosition(c, r) + Vec3(0.0f, RestTop(DemoValue(c, r)) - 0.02f, 0.0f);
            const Vec2 pixel(camera_->WorldToScreenPoint(topCentre));
            const std::optional<int> expected = FirstHit(camera_->ScreenPointToRay(pixel), boxes);
            ASSERT_TRUE(expected.has_value()) << "tile " << c << "," << r;
            const Color seen = picture_->Around(pixel);
            EXPECT_EQ(NearestDemoValue(seen), *expected)
                << "tile " << c << "," << r << " at pixel " << pixel.x << "," << pixel.y << " shows " << seen.r
                << " " << seen.g << " " << seen.b;
        }
}

TEST_F(VisualBoard, BoardTilesShowBetweenBlocksAndTheBackgroundAroundThem) {
    const Color background = camera_->backgroundColor();
    const Color corner = picture_->Around({4.0f, float(picture_->height) * 0.5f});
    EXPECT_LT(glm::length(Vec3(corner) - Vec3(background)), 0.03f) << "the camera's background fills the edges";
    // The board's front rim, in front of the first row of tiles: the board's colour, not a
    // block's and not the background.
    const Vec3 rim(0.25f, 0.0f, -2.62f);
    const Color board = picture_->Around(Vec2(camera_->WorldToScreenPoint(rim)), 1);
    const float toBoard = glm::length(Chroma(board) - Chroma(frontends::desktop::kDemoBoardColor));
    for (int v = 1; v <= 10; ++v) EXPECT_LT(toBoard, glm::length(Chroma(board) - Chroma(DemoColor(v)))) << v;
    EXPECT_GT(glm::length(Vec3(board) - Vec3(background)), 0.05f);
}

TEST_F(VisualBoard, HudPanelBarAndButtonWithReadableLabelAreDrawn) {
    const int w = picture_->width, h = picture_->height;
    // The play button: orange, with white label pixels inside it.
    const Color button = picture_->Around({w * 0.5f - 100.0f * w / 540.0f, 65.0f * h / 960.0f});
    EXPECT_GT(button.r, 0.85f);
    EXPECT_GT(button.g, 0.5f);
    EXPECT_LT(button.b, 0.45f);
    int white = 0;
    for (int x = int(w * 0.35f); x < int(w * 0.65f); ++x)
        for (int y = int(45.0f * h / 960.0f); y < int(85.0f * h / 960.0f); ++y) {
            const Color p = picture_->Around({float(x), float(y)}, 0);
            if (p.r > 0.95f && p.g > 0.95f && p.b > 0.95f) ++white;
        }
    EXPECT_GT(white, 100) << "the PLAY label";
    // The progress bar's fill, in its green, at a third of its length.
    const Color fill = picture_->Around({w * 0.4f, h - 75.0f * h / 960.0f});
    EXPECT_EQ(NearestDemoValue(fill), 4) << fill.r << " " << fill.g << " " << fill.b;
}

TEST_F(VisualBoard, PressedButtonDarkensShrinksAndItsClickChangesTheTitle) {
    const engine::Rect button = ScreenRectOf("Play button");
    const engine::Rect title = ScreenRectOf("Hint");
    ASSERT_GT(button.width, 0.0f);
    const std::optional<Picture> held = RenderStartScene("play-button-held", 20, PressAt(button.center(), 10, 30));
    ASSERT_TRUE(held.has_value());
    // A point inside the button, away from its label: darker while held.
    const Vec2 face(button.x + button.width * 0.12f, button.center().y);
    const Color before = picture_->Around(face), during = held->Around(face);
    EXPECT_LT(during.r + during.g + during.b, before.r + before.g + before.b - 0.1f);
    // It has sunk and shrunk: a pixel just inside the old top edge now shows what lies behind.
    const Vec2 edge(button.x + button.width * 0.5f, button.y + button.height - 2.0f);
    EXPECT_GT(glm::length(Vec3(held->Around(edge, 0)) - Vec3(picture_->Around(edge, 0))), 0.2f);
    // The click put the hint in place of the title: the line of text changed.
    EXPECT_GT(Changed(*picture_, *held, title), 300);
}

TEST_F(VisualBoard, TappedBlockWobblesAndBurstsWhileTheRestStaysStill) {
    const int c = 2, r = 2;
    const Vec3 top = DemoTilePosition(c, r) + Vec3(0.0f, RestTop(DemoValue(c, r)) - 0.6f, 0.0f);
    const Vec2 tap(camera_->WorldToScreenPoint(top));
    // Four frames into the quarter-second wave, with the burst flying.
    const std::optional<Picture> tapped = RenderStartScene("block-tapped", 14, PressAt(tap, 10, 2));
    ASSERT_TRUE(tapped.has_value());
    const float reach = float(picture_->width) * 0.12f;
    EXPECT_GT(Changed(*picture_, *tapped, {tap.x - reach, tap.y - reach, 2 * reach, 2 * reach}), 200);
    // A front corner block far from the burst is as it was.
    const Vec2 far(camera_->WorldToScreenPoint(DemoTilePosition(4, 0) + Vec3(0.0f, RestTop(DemoValue(4, 0)), 0.0f)));
    EXPECT_LT(Changed(*picture_, *tapped, {far.x - 20.0f, far.y - 20.0f, 40.0f, 40.0f}), 5);
}

}  // namespace
