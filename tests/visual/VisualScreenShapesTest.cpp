// The real program on five shapes of screen: a tall phone (9:19.5), a 9:16 phone, a 4:3 tablet
// held sideways and two landscape desktop windows. With the HUD open, everything of the board
// that shows lies inside the frame with the margin and below the HUD, the board's four corners
// are on screen, and the level badge's digits stand at least a set share of the screen's
// height. On the start screen the buttons lie clear of the board: a press on a block next to
// them presses no button, a press on the start button starts, and the block then merges. The
// screenshots stay in the output folder as shape-*.png and start-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontends/gl/MeshBuilders.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using visual::Picture;

struct Shape {
    const char* name;
    int width, height;
};

// Scaled down where the software renderer would take long over a phone's full resolution.
const Shape kShapes[] = {
    {"phone-9x19.5", 585, 1266},
    {"phone-9x16", 540, 960},
    {"tablet-4x3", 1024, 768},
    {"desktop-16x9", 960, 540},
    {"desktop-1280x720", 1280, 720},
};

constexpr int kSize = 5;
// By row from row 0, the row nearest the camera; 9s, the tallest blocks a round can show, stand
// in the two far corners, where they reach highest on the screen.
constexpr int kBoard[kSize][kSize] = {
    {1, 3, 2, 2, 1}, {3, 1, 2, 3, 4}, {1, 4, 3, 1, 4}, {3, 1, 4, 3, 1}, {9, 3, 1, 4, 9},
};

constexpr int kStartFrame = 30;
constexpr int kShotFrame = 100;
// The level badge's number stands at least this share of the screen's height.
constexpr float kLeastDigitShare = 0.025f;

bool DiffersFrom(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.05f;
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

class VisualShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape& shape = GetParam();
        data_ = DataFolder("shape-data-" + visual::TestFileName());
        // The same scene, headless, at the screenshot's size, says where everything lies.
        game::PrepareGame(WOBBLY_ASSETS_DIR, DataFolder("shape-headless-" + visual::TestFileName()));
        scene_.display().SetSize(shape.width, shape.height);
        parts_ = game::BuildMainScene(scene_, game::MainSceneSettings{});
        for (int i = 0; i < kStartFrame; ++i) scene_.Step(1.0 / 60.0);
        engine::GameObject* start = scene_.Find("TapToStart");
        ASSERT_NE(start, nullptr);
        startPoint_ = start->GetComponent<engine::RectTransform>()->screenRect().center();
        for (const char* name : {"TapToStart", "DailyButton", "StatisticsButton"})
            if (engine::GameObject* button = scene_.Find(name))
                startButtons_.push_back(button->GetComponent<engine::RectTransform>()->screenRect());
        startScreen_ = ScreenRects(game::GUIScreenType::Tutorial);
        ChooseBlockNextToTheButtons();
        parts_.gameManager->HideTutorial();
        for (int i = kStartFrame; i < kShotFrame; ++i) scene_.Step(1.0 / 60.0);
    }

    // A data folder holding the saved board.
    static std::filesystem::path DataFolder(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::PlayerProgress progress;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) progress.tiles.emplace_back(Vec3(0.0f), false, kBoard[r][c], engine::IVec2(c, r));
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
        return folder;
    }

    // The open HUD's rectangles on the screen.
    std::vector<Rect> HudRects() const { return ScreenRects(game::GUIScreenType::Gameplay); }

    // The block a finger aiming at the board next to the start button lands on: of the blocks
    // with an equal neighbour (a tap on it merges), the one shown nearest the button's middle.
    void ChooseBlockNextToTheButtons() {
        float nearest = 1e9f;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) {
                // Its top face, where a script aims, and the middle of its front face.
                const game::Tile& tile = *parts_.grid->Tiles()[std::size_t(c)][std::size_t(r)];
                const float top = game::Block::TopForValue(kBoard[r][c]);
                const Vec2 aim = game::TileScreenPoint(scene_, *parts_.camera, tile);
                blockPoints_.push_back(aim);
                blockPoints_.emplace_back(parts_.camera->WorldToScreenPoint(
                    tile.TilePosition() + Vec3(0.0f, 0.5f * top, -frontends::gl::kBlockHalfWidth)));
                const bool pair = (c + 1 < kSize && kBoard[r][c + 1] == kBoard[r][c]) || (c > 0 && kBoard[r][c - 1] == kBoard[r][c]) ||
                                  (r + 1 < kSize && kBoard[r + 1][c] == kBoard[r][c]) || (r > 0 && kBoard[r - 1][c] == kBoard[r][c]);
                if (!pair) continue;
                const float distance = glm::length(aim - startButtons_.front().center());
                if (distance >= nearest) continue;
                nearest = distance;
                block_ = {c, r};
                blockPoint_ = aim;
            }
    }

    std::vector<Rect> ScreenRects(game::GUIScreenType type) const {
        std::vector<Rect> rects;
        for (const auto& screen : parts_.guiManager->AllOpenedUIScreens) {
            const game::GUIScreen* s = screen.get();
            if (!s || s->GUIScreenType != type) continue;
            for (auto* rt : s->gameObject().GetComponentsInChildren<engine::RectTransform>()) {
                const std::string& name = rt->gameObject().name();
                if (rt->gameObject().GetComponent<engine::Canvas>() || name == "SafeArea" || name == "Column") continue;
                rects.push_back(rt->screenRect());
            }
        }
        return rects;
    }

    Rect BadgeRect() const {
        engine::GameObject* badge = scene_.Find("LevelBadge");
        return badge ? badge->GetComponent<engine::RectTransform>()->screenRect() : Rect{};
    }

    // The board plate's four outer corners on the screen.
    std::vector<Vec2> PlateCorners() const {
        const auto& tiles = parts_.grid->Tiles();
        const Vec3 nearLeft = tiles.front().front()->TilePosition();
        const Vec3 farRight = tiles.back().back()->TilePosition();
        const Vec3 centre = 0.5f * (nearLeft + farRight);
        const float half = 0.5f * (farRight.x - nearLeft.x) + 0.5f;
        std::vector<Vec2> corners;
        for (float dx : {-half, half})
            for (float dz : {-half, half}) corners.emplace_back(parts_.camera->WorldToScreenPoint(centre + Vec3(dx, 0.0f, dz)));
        return corners;
    }

    // Whether the start screen shows, its start button in full colour (not faded out, not
    // under a popup's shade).
    bool StartScreenShows(const Picture& picture) const {
        const Rect& button = startButtons_.front();
        const Color face = picture.Around({button.x + button.width * 0.06f, button.center().y});
        return face.b > face.r + 0.3f && face.b > 0.8f;
    }

    std::filesystem::path data_;
    engine::Scene scene_;
    game::MainSceneParts parts_;
    Vec2 startPoint_{0.0f};
    // The start screen as it first shows: its buttons, all it draws, and the block next to the
    // buttons with where it shows.
    std::vector<Rect> startButtons_, startScreen_;
    engine::IVec2 block_{-1, -1};
    Vec2 blockPoint_{0.0f};
    // Points on every block as it shows on the start screen.
    std::vector<Vec2> blockPoints_;
};

// A button's rectangle with the soft shadow it stands on, which reaches a little beyond its
// sides and further below it.
Rect WithShadow(const Rect& r) {
    const Rect grown = Grown(r, 3.0f + 0.1f * r.height);
    return {grown.x, grown.y - 0.15f * r.height, grown.width, grown.height + 0.15f * r.height};
}

// Everything drawn apart from the screen's own rectangles and the backdrop (a vertical
// gradient, so the left edge's pixel of each row stands for the backdrop there) is the board.
Rect BoardInPicture(const Picture& picture, const std::vector<Rect>& ui) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int y = 0; y < picture.height; y += 2) {
        const Color backdrop = picture.Around({1.0f, float(y)}, 0);
        for (int x = 0; x < picture.width; x += 2) {
            const Vec2 p{float(x), float(y)};
            if (std::any_of(ui.begin(), ui.end(), [&](const Rect& r) { return WithShadow(r).Contains(p); })) continue;
            if (!DiffersFrom(picture.Around(p, 0), backdrop)) continue;
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    }
    return {left, bottom, right - left, top - bottom};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Size(const Shape& shape) { return "--size " + std::to_string(shape.width) + "x" + std::to_string(shape.height); }

TEST_P(VisualShapes, TheStartScreensButtonsLieClearOfTheBoardAndPressesDoWhatThePlayerMeant) {
    const Shape& shape = GetParam();
    ASSERT_EQ(startButtons_.size(), 3u);
    ASSERT_GE(block_.x, 0) << "no block to tap";

    // As it first shows: nothing of the board under a button, and the board whole on screen.
    const std::string name = std::string("start-") + shape.name;
    const std::optional<Picture> start =
        visual::Screenshot(name, kStartFrame, Size(shape) + " --data '" + DataFolder(name + "-data").string() + "'");
    ASSERT_TRUE(start.has_value()) << "the program did not render";
    EXPECT_TRUE(StartScreenShows(*start));
    const Rect board = BoardInPicture(*start, startScreen_);
    ASSERT_GT(board.width, 0.0f) << "no board in the picture";
    for (const Rect& button : startButtons_)
        EXPECT_FALSE(Overlap(button, board)) << "a button at " << button.x << "," << button.y << " " << button.width << "x"
                                             << button.height << " over the board at " << board.x << "," << board.y << " "
                                             << board.width << "x" << board.height;

    // A press on each block in turn, before play: no button takes any of them.
    const std::string pressed = std::string("start-blocks-pressed-") + shape.name;
    std::string presses;
    int frame = 20;
    for (const Vec2& p : blockPoints_) presses += " " + visual::PressAt(p, frame += 6, 3);
    const std::optional<Picture> afterBlocks =
        visual::Screenshot(pressed, frame + 40, Size(shape) + " --data '" + DataFolder(pressed + "-data").string() + "'" + presses);
    ASSERT_TRUE(afterBlocks.has_value()) << "the program did not render";
    EXPECT_TRUE(StartScreenShows(*afterBlocks)) << "a press on a block pressed a start screen button";

    // The start button starts, and the same block then merges.
    const std::string played = std::string("start-then-block-") + shape.name;
    const std::filesystem::path folder = DataFolder(played + "-data");
    const std::optional<Picture> afterPlay = visual::Screenshot(
        played, 150,
        Size(shape) + " --data '" + folder.string() + "' " + visual::PressAt(startPoint_, 20, 4) + " --tap " +
            std::to_string(block_.x) + "," + std::to_string(block_.y) + ",90");
    ASSERT_TRUE(afterPlay.has_value()) << "the program did not render";
    EXPECT_FALSE(StartScreenShows(*afterPlay)) << "the start button did not start";
    const auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(
        (folder / game::PlayerProgressHelper::kFileName).string());
    EXPECT_GT(saved.currentScore, 0) << "the tap on block " << block_.x << "," << block_.y << " merged nothing";
}

TEST_P(VisualShapes, TheBoardFitsBelowTheHudWithTheMarginAndTheBadgeReads) {
    const Shape& shape = GetParam();
    const std::optional<Picture> picture =
        visual::Screenshot(std::string("shape-") + shape.name, kShotFrame,
                           "--size " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --data '" +
                               data_.string() + "' " + visual::PressAt(startPoint_, kStartFrame, 6));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    ASSERT_EQ(picture->width, shape.width);
    ASSERT_EQ(picture->height, shape.height);

    const std::vector<Rect> hud = HudRects();
    ASSERT_FALSE(hud.empty()) << "the HUD is open";
    float hudBottom = float(shape.height);
    for (const Rect& r : hud) hudBottom = std::min(hudBottom, r.y);

    const Rect board = BoardInPicture(*picture, hud);
    const float left = board.x, right = board.x + board.width, bottom = board.y, top = board.y + board.height;
    ASSERT_LT(left, right) << "no board in the picture";
    const float frameHeight = hudBottom;
    const float margin = game::kBoardFrameMargin * std::min(float(shape.width), frameHeight);
    EXPECT_GE(left, margin - 2.0f);
    EXPECT_LE(right, float(shape.width) - margin + 2.0f);
    EXPECT_GE(bottom, margin - 2.0f);
    EXPECT_LE(top, hudBottom - margin + 2.0f) << "the board reaches under the HUD";
    EXPECT_GT(std::max((right - left) / float(shape.width), (top - bottom) / frameHeight), 0.7f)
        << "the board fills the frame one way";

    // The plate's corners show the board, not the backdrop.
    const Vec2 middle{0.5f * (left + right), 0.5f * (bottom + top)};
    for (const Vec2& corner : PlateCorners()) {
        const Vec2 inside = corner + glm::normalize(middle - corner) * 6.0f;
        EXPECT_TRUE(DiffersFrom(picture->Around(inside, 1), picture->Around({1.0f, inside.y}, 0)))
            << "corner at " << corner.x << "," << corner.y;
    }

    // The badge's digits: the dark rows inside the yellow badge.
    const Rect badge = BadgeRect();
    ASSERT_GT(badge.width, 0.0f);
    int lowest = shape.height, highest = -1;
    for (int y = int(badge.y); y < int(badge.y + badge.height); ++y)
        for (int x = int(badge.x); x < int(badge.x + badge.width); ++x) {
            const Color c = picture->Around({float(x), float(y)}, 0);
            if (c.r + c.g + c.b < 1.0f) lowest = std::min(lowest, y), highest = std::max(highest, y);
        }
    ASSERT_GE(highest, lowest) << "no digits in the badge";
    EXPECT_GE(float(highest - lowest + 1) / float(shape.height), kLeastDigitShare);
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
