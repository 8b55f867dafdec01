// The desktop program plays a merge with its refill from a board saved in its data folder, and
// the same run, replayed headless here with the same seed, step and presses, says what every
// tile must show afterwards; and with the real clock, still frames are not drawn again.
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

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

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
#include "game/board/TapAim.h"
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
using visual::Picture;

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

// The program's window in framebuffer pixels, and when it is told to press start, tap, and
// take its screenshot.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kStartPressFrame = 60;
constexpr int kTapFrame = 100;
constexpr int kAfterMergeFrames = 250;
constexpr int kHoldFrames = 3;

struct Press {
    Vec2 at;
    int frame;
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
    std::string options = "--data '" + data.string() + "' --seed " + std::to_string(kSeed);
    for (const Press& p : presses) options += " " + visual::PressAt(p.at, p.frame, kHoldFrames);
    std::optional<Picture> picture = visual::Screenshot(name, frames, options);
    if (picture) std::printf("screenshot: %s\n", OutputPath(name + ".png").c_str());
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
    // Where a player presses to tap the tile: on its block as drawn.
    Vec2 TapPoint(int column, int row) const {
        const game::Tile& tile = *grid().TileAt(column, row);
        return game::TapScreenPoint(scene_, camera(), tile, game::TapMask(scene_)).value_or(Vec2(-1.0f));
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

// The box a body at rest fills above the board, in the world; its value is its index.
visual::Box BoundsOf(const frontends::gl::MeshItem& block, int index) {
    visual::Box box{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest()), index};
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

using visual::Chroma;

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
    std::vector<visual::Box> boxes;
    for (const auto& block : blocks) boxes.push_back(BoundsOf(block, int(boxes.size())));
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
            ASSERT_EQ(visual::FirstHit(replay.camera().ScreenPointToRay(pixel), boxes), std::optional<int>(int(own)))
                << when << ": the top of tile " << c << "," << r << " is hidden";
            const Color seen = picture.Around(pixel);
            const float off = glm::length(Chroma(seen) - Chroma(BlockColor(value)));
            EXPECT_EQ(NearestValue(seen), value) << when << ": tile " << c << "," << r << " at pixel " << pixel.x << ","
                                                 << pixel.y << " shows " << seen.r << " " << seen.g << " " << seen.b;
            EXPECT_LT(off, kShadingTolerance) << when << ": tile " << c << "," << r << " value " << value;
        }
}

class VisualReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Where to press comes from the replay at the moments of the presses.
        Replay replay("replay-presses", kWidth, kHeight);
        replay.Run(kStartPressFrame - 1, {});
        if (engine::Button* start = replay.StartButton()) {
            startRect_ = start->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            startFace_ = start->gameObject().GetComponent<engine::Image>()->color;
            startPoint_ = startRect_.center();
        }
        replay.Run(kTapFrame - 1, {{startPoint_, kStartPressFrame}});
        tapPoint_ = replay.TapPoint(kTappedColumn, kTappedRow);
        merged_ = RunProgram("replay-merged", kAfterMergeFrames, Presses());
    }
    static std::vector<Press> Presses() { return {{startPoint_, kStartPressFrame}, {tapPoint_, kTapFrame}}; }

    void SetUp() override {
        ASSERT_TRUE(merged_.has_value()) << "the program did not take its screenshot after the merge";
    }

    static std::optional<Picture> merged_;
    static engine::Rect startRect_;
    static Color startFace_;
    static Vec2 startPoint_, tapPoint_;
};

std::optional<Picture> VisualReplay::merged_;
engine::Rect VisualReplay::startRect_;
Color VisualReplay::startFace_{0.0f};
Vec2 VisualReplay::startPoint_{0.0f}, VisualReplay::tapPoint_{0.0f};

TEST_F(VisualReplay, AfterStartAndATapEveryTileShowsTheMergedAndRefilledBoard) {
    ASSERT_EQ(merged_->width, kWidth);
    ASSERT_EQ(merged_->height, kHeight);
    Replay replay("replay-merged", kWidth, kHeight);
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
TEST(VisualReplayFrames, StillFramesAreSkippedAndEveryFrameOfAMergeIsDrawn) {
    const fs::path data = OutputPath("replay-frames-data");
    WriteSavedBoard(data);
    const std::string stats = OutputPath("replay-frames.json");
    fs::remove(stats);
    constexpr int kStart = 20, kTap = 150;
    Vec2 start;
    {
        Replay replay("replay-frames", kWidth, kHeight);
        replay.Run(1, {});
        ASSERT_NE(replay.StartButton(), nullptr);
        start = replay.StartButton()->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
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
