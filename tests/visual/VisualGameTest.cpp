// Plays the real game in the desktop program under a virtual display, from a board saved in
// its data folder, and checks its screenshots against the same run replayed headless here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontends/gl/MeshBuilders.h"
#include "frontends/gl/MeshNames.h"
#include "frontends/gl/SceneCollector.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/flow/ProgressJson.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreen.h"
#include "game/gui/StartPanel.h"
#include "game/scene/MainScene.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kGrid = 5;
constexpr std::uint32_t kSeed = 20261222;
constexpr double kStep = 1.0 / 60.0;

// The saved board as the player sees it, the far row first. Every value from 1 to 10 shows,
// only the two 3s in the middle column match, and no block stands so much taller than the one
// behind it that it hides that one's top. The merge makes a 4 beside a 4, so the round goes on.
constexpr int kRowsFarFirst[kGrid][kGrid] = {
    {8, 10, 1, 9, 10},
    {6, 7, 2, 8, 7},
    {5, 6, 3, 7, 5},
    {2, 4, 3, 5, 6},
    {1, 2, 1, 3, 2},
};
int SavedValue(int column, int row) { return kRowsFarFirst[kGrid - 1 - row][column]; }
constexpr int kTappedColumn = 2, kTappedRow = 1;

// When the program is told to settle, press start and tap, and take its screenshot.
constexpr int kSettleFrames = 60;
constexpr int kStartPressFrame = 60;
constexpr int kTapFrame = 100;
constexpr int kAfterMergeFrames = 250;
constexpr int kHoldFrames = 3;

struct Press {
    Vec2 at;
    int frame;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // The mean colour of a small square around a point given from the lower-left corner.
    Color Around(Vec2 p, int radius = 2) const {
        Color sum(0.0f);
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = int(p.x) + dx, y = height - 1 - (int(p.y) + dy);
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const unsigned char* px = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                sum += Color(px[0], px[1], px[2], 255.0f) / 255.0f;
                ++count;
            }
        return count ? sum / float(count) : sum;
    }
};

std::string OutputPath(const std::string& name) { return std::string(VISUAL_OUTPUT_DIR) + "/" + name; }

// A fresh data folder holding only the saved board.
void WriteSavedBoard(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    game::PlayerProgress progress;
    for (int c = 0; c < kGrid; ++c)
        for (int r = 0; r < kGrid; ++r)
            progress.tiles.emplace_back(Vec3(float(c), 0.0f, float(r)), false, SavedValue(c, r), engine::IVec2(c, r));
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(
        progress, (folder / game::PlayerProgressHelper::kFileName).string()));
}

// The program plays from the saved board with the presses and writes its last frame.
std::optional<Picture> RunProgram(const std::string& name, int frames, const std::vector<Press>& presses) {
    const fs::path data = OutputPath(name + "-data");
    WriteSavedBoard(data);
    if (::testing::Test::HasFatalFailure()) return std::nullopt;
    const std::string png = OutputPath(name + ".png");
    fs::remove(png);
    std::string command = std::string("LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 ") + XVFB_RUN +
                          " -a -s '-screen 0 1080x1920x24' " + WOBBLY_BINARY + " --data '" + data.string() +
                          "' --seed " + std::to_string(kSeed) + " --screenshot '" + png + "' --frames " +
                          std::to_string(frames);
    for (const Press& p : presses)
        command += " --press " + std::to_string(p.at.x) + "," + std::to_string(p.at.y) + "," + std::to_string(p.frame) +
                   "," + std::to_string(kHoldFrames);
    command += " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::printf("screenshot: %s\n", png.c_str());
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    picture.rgba.assign(pixels, pixels + std::size_t(picture.width) * std::size_t(picture.height) * 4);
    stbi_image_free(pixels);
    return picture;
}

// The program's run played again in this process: the same saved board, seed, fixed step and
// presses give the same scene, which says where everything is and what it should show.
class Replay {
public:
    Replay(const std::string& name, int width, int height) : width_(width), height_(height) {
        const fs::path data = OutputPath(name + "-replay-data");
        WriteSavedBoard(data);
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        scene_.display().SetSize(width, height);
        engine::Random::Shared().Seed(kSeed);
        parts_ = game::BuildMainScene(scene_, game::MainSceneSettings{});
    }

    void Run(int frames, const std::vector<Press>& presses) {
        while (frame_ < frames) {
            const int frame = ++frame_;
            const auto held = std::find_if(presses.begin(), presses.end(), [frame](const Press& p) {
                return frame >= p.frame && frame < p.frame + kHoldFrames;
            });
            if (held != presses.end())
                scene_.input().SetPointer(true, held->at);
            else
                scene_.input().SetPointer(false, scene_.input().pointerPosition());
            scene_.Step(kStep);
        }
    }

    engine::Camera& camera() const { return *parts_.camera.get(); }
    game::Grid& grid() const { return *parts_.grid.get(); }

    // Where a tap on the tile lands: its centre on the board's plane.
    Vec2 TapPoint(int column, int row) const {
        return Vec2(camera().WorldToScreenPoint(grid().TileAt(column, row)->TilePosition() - Vec3(0.0f, 0.01f, 0.0f)));
    }

    // The tutorial's start button, or nullptr when no tutorial is open.
    engine::Button* StartButton() const {
        for (const auto& screen : parts_.guiManager->AllOpenedUIScreens)
            if (game::GUIScreen* s = screen.get())
                if (auto* panel = s->gameObject().GetComponentInChildren<game::StartPanel>())
                    if (engine::Button* button = panel->tapToStartButton.get()) return button;
        return nullptr;
    }

    // The jelly bodies as the renderer will draw them.
    std::vector<frontends::gl::MeshItem> Blocks() {
        std::vector<frontends::gl::MeshItem> blocks;
        for (frontends::gl::MeshItem& item : frontends::gl::CollectFrame(scene_, width_, height_).meshes)
            if (item.mesh == frontends::gl::kMeshJellyBlock) blocks.push_back(std::move(item));
        return blocks;
    }

private:
    int width_, height_;
    int frame_ = 0;
    engine::Scene scene_;
    game::MainSceneParts parts_;
};

// The box a body at rest fills above the board, in the world.
struct Box {
    Vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
};

Box BoundsOf(const frontends::gl::MeshItem& block) {
    Box box;
    const float h = frontends::gl::kBlockHalfWidth;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec4 local((corner & 1) ? h : -h, (corner & 2) ? frontends::gl::kBlockTop : frontends::gl::kBlockBottom,
                                 (corner & 4) ? h : -h, 1.0f);
        const Vec3 world(block.model * local);
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    box.min.y = std::max(box.min.y, block.baseY);
    return box;
}

// The distance along the ray to the box, if it meets it.
std::optional<float> Hit(const engine::Ray& ray, const Box& box) {
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis], o = ray.origin[axis];
        if (std::abs(d) < 1e-7f) {
            if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (box.min[axis] - o) / d, t1 = (box.max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// Colours compared by hue and saturation: shading makes them lighter or darker.
Vec3 Chroma(Color c) {
    const float top = std::max({c.r, c.g, c.b, 1e-3f});
    return Vec3(c) / top;
}

const Color& BlockColor(int value) { return game::GameplayConfiguration::instance().BlockColor(value); }

int NearestValue(Color seen) {
    int best = 1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int v = 1; v <= 10; ++v) {
        const float d = glm::length(Chroma(seen) - Chroma(BlockColor(v)));
        if (d < bestDistance) bestDistance = d, best = v;
    }
    return best;
}

// How far the shaded colour may stray from the configured one, in chroma.
constexpr float kShadingTolerance = 0.2f;

// At the projected top of every tile's block the picture shows that block's value: the nearest
// of the ten colours is its own, and close enough.
void ExpectEveryTileShowsItsValue(const Picture& picture, Replay& replay, const std::string& when) {
    const std::vector<frontends::gl::MeshItem> blocks = replay.Blocks();
    std::vector<Box> boxes;
    for (const auto& block : blocks) boxes.push_back(BoundsOf(block));
    for (int c = 0; c < kGrid; ++c)
        for (int r = 0; r < kGrid; ++r) {
            const game::Tile& tile = *replay.grid().TileAt(c, r);
            ASSERT_NE(tile.GetBlock(), nullptr) << when << ": tile " << c << "," << r << " has no block";
            const int value = tile.TileValue();
            // The body standing on this tile.
            std::size_t own = blocks.size();
            float nearest = 0.3f;
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const Vec3 at(blocks[i].model[3]);
                const float d = glm::length(Vec2(at.x, at.z) - Vec2(tile.TilePosition().x, tile.TilePosition().z));
                if (d < nearest) nearest = d, own = i;
            }
            ASSERT_LT(own, blocks.size()) << when << ": no body stands on tile " << c << "," << r;
            const Vec3 top(blocks[own].model * engine::Vec4(0.0f, frontends::gl::kBlockTop - 0.05f, 0.0f, 1.0f));
            const Vec2 pixel(replay.camera().WorldToScreenPoint(top));
            // Nothing nearer to the camera covers the top, or the check would look at another block.
            const engine::Ray ray = replay.camera().ScreenPointToRay(pixel);
            const std::optional<float> ownHit = Hit(ray, boxes[own]);
            ASSERT_TRUE(ownHit.has_value()) << when << ": tile " << c << "," << r;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (i != own) {
                    const std::optional<float> other = Hit(ray, boxes[i]);
                    ASSERT_FALSE(other && *other < *ownHit) << when << ": the top of tile " << c << "," << r << " is hidden";
                }
            const Color seen = picture.Around(pixel);
            const float off = glm::length(Chroma(seen) - Chroma(BlockColor(value)));
            EXPECT_EQ(NearestValue(seen), value) << when << ": tile " << c << "," << r << " at pixel " << pixel.x << ","
                                                 << pixel.y << " shows " << seen.r << " " << seen.g << " " << seen.b;
            EXPECT_LT(off, kShadingTolerance) << when << ": tile " << c << "," << r << " value " << value;
        }
}

// Pixels of the caption's white inside a rectangle.
int WhitePixels(const Picture& picture, const engine::Rect& area) {
    int white = 0;
    for (int y = int(area.y); y < int(area.y + area.height); ++y)
        for (int x = int(area.x); x < int(area.x + area.width); ++x) {
            const Color p = picture.Around({float(x), float(y)}, 0);
            white += p.r > 0.95f && p.g > 0.95f && p.b > 0.95f;
        }
    return white;
}

class VisualGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        settled_ = RunProgram("game-settled", kSettleFrames, {});
        if (!settled_) return;
        // Where to press comes from the replay at the moments of the presses.
        Replay replay("game-presses", settled_->width, settled_->height);
        replay.Run(kStartPressFrame - 1, {});
        if (engine::Button* start = replay.StartButton()) {
            startRect_ = start->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            startFace_ = start->gameObject().GetComponent<engine::Image>()->color;
            startPoint_ = startRect_.center();
        }
        replay.Run(kTapFrame - 1, {{startPoint_, kStartPressFrame}});
        tapPoint_ = replay.TapPoint(kTappedColumn, kTappedRow);
        merged_ = RunProgram("game-merged", kAfterMergeFrames, Presses());
    }
    static std::vector<Press> Presses() { return {{startPoint_, kStartPressFrame}, {tapPoint_, kTapFrame}}; }

    void SetUp() override {
        ASSERT_TRUE(settled_.has_value()) << "the program did not take its first screenshot";
        ASSERT_TRUE(merged_.has_value()) << "the program did not take its screenshot after the merge";
    }

    static std::optional<Picture> settled_, merged_;
    static engine::Rect startRect_;
    static Color startFace_;
    static Vec2 startPoint_, tapPoint_;
};

std::optional<Picture> VisualGame::settled_, VisualGame::merged_;
engine::Rect VisualGame::startRect_;
Color VisualGame::startFace_{0.0f};
Vec2 VisualGame::startPoint_{0.0f}, VisualGame::tapPoint_{0.0f};

TEST_F(VisualGame, SavedBoardComesBackWithEveryBlockInTheColourOfItsValue) {
    Replay replay("game-settled", settled_->width, settled_->height);
    replay.Run(kSettleFrames, {});
    for (int c = 0; c < kGrid; ++c)
        for (int r = 0; r < kGrid; ++r) ASSERT_EQ(replay.grid().TileAt(c, r)->TileValue(), SavedValue(c, r));
    ExpectEveryTileShowsItsValue(*settled_, replay, "settled");
}

TEST_F(VisualGame, TutorialStartButtonIsVisibleWithItsCaption) {
    Replay replay("game-settled", settled_->width, settled_->height);
    replay.Run(kSettleFrames, {});
    engine::Button* start = replay.StartButton();
    ASSERT_NE(start, nullptr) << "the tutorial screen is not open";
    const engine::Rect rect = start->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const Color face = start->gameObject().GetComponent<engine::Image>()->color;
    // Left of the caption, the button's own colour.
    const Color seen = settled_->Around({rect.x + rect.width * 0.06f, rect.center().y});
    EXPECT_LT(glm::length(Vec3(seen) - Vec3(face)), 0.08f) << seen.r << " " << seen.g << " " << seen.b;
    EXPECT_GT(WhitePixels(*settled_, rect), 500) << "the caption";
}

TEST_F(VisualGame, ClickOnStartThenOnABlockShowsTheMergedValueAndTheRefilledColumn) {
    Replay replay("game-merged", merged_->width, merged_->height);
    replay.Run(kAfterMergeFrames, Presses());
    ASSERT_FALSE(replay.grid().isBusy()) << "the merge has not settled by the screenshot";
    ASSERT_EQ(replay.StartButton(), nullptr) << "the start button's click did not close the tutorial";
    ASSERT_EQ(replay.grid().TileAt(kTappedColumn, kTappedRow)->TileValue(), SavedValue(kTappedColumn, kTappedRow) + 1)
        << "the tap did not merge";
    // The program has left the tutorial too: where its button was, the button's colour is gone.
    ASSERT_GT(startRect_.width, 0.0f);
    const Color seen = merged_->Around({startRect_.x + startRect_.width * 0.06f, startRect_.center().y});
    EXPECT_GT(glm::length(Vec3(seen) - Vec3(startFace_)), 0.2f);
    ExpectEveryTileShowsItsValue(*merged_, replay, "after the merge");
}

// With the real clock, a still picture is not drawn again, while every frame of a merge is;
// the scene keeps stepping all the while. Read from the frames the program records.
TEST(VisualGameFrames, StillFramesAreSkippedAndEveryFrameOfAMergeIsDrawn) {
    const fs::path data = OutputPath("game-frames-data");
    WriteSavedBoard(data);
    const std::string stats = OutputPath("game-frames.json");
    fs::remove(stats);
    constexpr int kStart = 20, kTap = 150;
    Vec2 start;
    {
        Replay replay("game-frames", 540, 960);
        replay.Run(1, {});
        ASSERT_NE(replay.StartButton(), nullptr);
        start = replay.StartButton()->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    const std::string command = std::string("LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 ") + XVFB_RUN +
                                " -a -s '-screen 0 1080x1920x24' timeout --preserve-status -s TERM 8 " + WOBBLY_BINARY +
                                " --data '" + data.string() + "' --seed " + std::to_string(kSeed) + " --stats '" + stats +
                                "' --press " + std::to_string(start.x) + "," +
                                std::to_string(start.y) + "," + std::to_string(kStart) + ",3 --tap " + std::to_string(kTappedColumn) +
                                "," + std::to_string(kTappedRow) + "," + std::to_string(kTap) + ",3 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the program did not quit cleanly on SIGTERM";
    std::ifstream file(stats);
    const nlohmann::json json = nlohmann::json::parse(file);
    struct Frame {
        double at;
        bool drawn;
    };
    std::vector<Frame> frames;
    for (const auto& f : json.at("frames")) frames.push_back({f.at("at").get<double>(), f.at("drawn").get<bool>()});
    ASSERT_GT(frames.size(), std::size_t(kTap + 30)) << "the program ended before the merge had played";
    const double started = frames[kStart - 1].at, tapped = frames[kTap - 1].at, end = frames.back().at;
    ASSERT_GT(tapped - started, 1.5);
    ASSERT_GT(end - tapped, 3.0);
    auto framesBetween = [&](double from, double to, bool drawn) {
        return std::count_if(frames.begin(), frames.end(),
                             [&](const Frame& f) { return f.at >= from && f.at < to && f.drawn == drawn; });
    };
    // Once the tutorial has faded out, the board stands still until the tap.
    EXPECT_EQ(framesBetween(started + 1.0, tapped, true), 0);
    EXPECT_GT(framesBetween(started + 1.0, tapped, false), 5) << "the scene must go on stepping";
    // The merge's blocks move every frame for the first tenth of a second.
    EXPECT_GT(framesBetween(tapped + 0.02, tapped + 0.1, true), 0);
    EXPECT_EQ(framesBetween(tapped + 0.02, tapped + 0.1, false), 0);
    // And once everything has settled, nothing is drawn again.
    EXPECT_EQ(framesBetween(end - 1.0, end + 1.0, true), 0);
    EXPECT_GT(framesBetween(end - 1.0, end + 1.0, false), 5);
}

}  // namespace
