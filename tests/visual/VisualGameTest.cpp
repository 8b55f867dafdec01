// The game itself as a player sees it: started on a saved board, every block shows the
// colour of its value where the camera sees it, the start button is there, and after a press
// on it and a tap on a block the tapped tile shows the merged value.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "engine/core/Scene.h"
#include "engine/io/DataFolderLock.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "frontends/gl/FontFiles.h"
#include "frontends/gl/MeshBuilders.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using visual::Picture;

constexpr int kSize = 5;

// The saved board, by row from row 0 (the row nearest the camera); column 2 of row 0 is
// tapped: with its neighbours above and to the right it makes a group of three 2s, and the
// pair of 4s keeps the board playable after the refill.
constexpr int kBoard[kSize][kSize] = {
    {1, 3, 2, 2, 1},
    {3, 1, 2, 3, 4},
    {1, 4, 3, 1, 4},
    {3, 1, 4, 3, 1},
    {1, 3, 1, 4, 3},
};
constexpr int kTapColumn = 2, kTapRow = 0;

float RestTop(int value) { return game::Block::TopForValue(value); }

class VisualGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The same scene, headless, at the screenshot's size, says where everything lies.
        headlessData_ = DataFolder("headless-" + visual::TestFileName());
        game::PrepareGame(WOBBLY_ASSETS_DIR, headlessData_);
        scene_.display().SetSize(540, 960);
        parts_ = game::BuildMainScene(scene_, game::MainSceneSettings{});
        for (int i = 0; i < 30; ++i) scene_.Step(1.0 / 60.0);
        ASSERT_TRUE(parts_.camera && parts_.grid);
        const auto& palette = game::GameplayConfiguration::instance().blockColors;
        palette_.assign(palette.begin(), palette.end());
    }

    // A data folder of its own for each run, holding the saved board.
    std::filesystem::path DataFolder(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / ("game-data-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The board loads by tile index; the stored positions are only informative.
        game::PlayerProgress progress;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) progress.tiles.emplace_back(Vec3(0.0f), false, kBoard[r][c], engine::IVec2(c, r));
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
        return folder;
    }

    // preferences: the preference file's text, none for none.
    std::optional<Picture> Run(const std::string& name, int frames, const std::string& presses = "",
                               const std::string& preferences = "") {
        const std::filesystem::path folder = DataFolder(name);
        if (!preferences.empty()) std::ofstream(folder / "preferences.json") << preferences;
        return visual::Screenshot(name, frames, "--data '" + folder.string() + "' " + presses);
    }

    Vec2 OnScreen(Vec3 world) const { return Vec2(parts_.camera->WorldToScreenPoint(world)); }
    const game::Tile& TileAt(int c, int r) const {
        return *parts_.grid->Tiles()[std::size_t(c)][std::size_t(r)];
    }
    Vec3 TileCentre(int c, int r) const { return TileAt(c, r).TilePosition(); }

    // What a pixel should show, from the saved values.
    std::optional<int> Expected(Vec2 pixel) const {
        std::vector<visual::Box> boxes;
        const float half = frontends::gl::kBlockHalfWidth;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) {
                const Vec3 at = TileCentre(c, r);
                boxes.push_back({at - Vec3(half, 0, half), at + Vec3(half, RestTop(kBoard[r][c]), half), kBoard[r][c]});
            }
        return visual::FirstHit(parts_.camera->ScreenPointToRay(pixel), boxes);
    }

    int SeenValue(const Picture& picture, Vec2 pixel) const {
        return visual::NearestIndex(picture.Around(pixel), palette_) + 1;
    }

    std::filesystem::path headlessData_;
    engine::Scene scene_;
    game::MainSceneParts parts_;
    std::vector<Color> palette_;
};

TEST_F(VisualGame, SavedBoardShowsEveryBlockInTheColourOfItsValueAndTheStartButton) {
    // The board was the one loaded: the headless run agrees with the saved values.
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) ASSERT_EQ(TileAt(c, r).TileValue(), kBoard[r][c]);

    const std::optional<Picture> picture = Run("game-start", 40);
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) {
            const Vec2 pixel = OnScreen(TileCentre(c, r) + Vec3(0.0f, RestTop(kBoard[r][c]) - 0.02f, 0.0f));
            const std::optional<int> expected = Expected(pixel);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(SeenValue(*picture, pixel), *expected) << "tile " << c << "," << r;
        }

    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    const engine::Rect rect = button->GetComponent<engine::RectTransform>()->screenRect();
    const Color face = picture->Around({rect.x + rect.width * 0.06f, rect.center().y});
    EXPECT_GT(face.b, face.r + 0.3f) << "the start button's blue";
    int white = 0;
    for (int x = int(rect.x); x < int(rect.x + rect.width); x += 2)
        for (int y = int(rect.y); y < int(rect.y + rect.height); y += 2) {
            const Color p = picture->Around({float(x), float(y)}, 0);
            white += p.r > 0.95f && p.g > 0.95f && p.b > 0.95f;
        }
    EXPECT_GT(white, 200) << "its caption";
}

TEST_F(VisualGame, PressingStartThenTappingABlockShowsTheMergedValue) {
    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    const Vec2 start = button->GetComponent<engine::RectTransform>()->screenRect().center();
    const Vec3 tile = TileCentre(kTapColumn, kTapRow);
    const Vec2 tap = OnScreen(tile);
    // Start at 0.5 s, tap at 1.5 s once the screens have faded, look at 3.5 s.
    const std::optional<Picture> picture =
        Run("game-merged", 210, visual::PressAt(start, 30, 6) + " " + visual::PressAt(tap, 90, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    const int merged = kBoard[kTapRow][kTapColumn] + 1;
    const Vec2 top = OnScreen(tile + Vec3(0.0f, RestTop(merged) - 0.02f, 0.0f));
    EXPECT_EQ(SeenValue(*picture, top), merged) << "the tapped tile holds the merged block";
    // The tutorial screen is gone.
    const Color where = picture->Around(start);
    EXPECT_FALSE(where.b > where.r + 0.3f && where.b > 0.8f) << "the start button still shows";
}

// The top face of a tall block lies, on screen, over the tile behind it: a press there must
// merge the tall block's pair, not the pair that the tile behind belongs to.
TEST_F(VisualGame, PressingTheTopOfATallBlockMergesThatBlock) {
    // By row from row 0: the 8s at (1,2) and (2,2) are a pair, and so are the 4s right behind
    // the first 8, at (1,3) and (1,4).
    constexpr int kTall[kSize][kSize] = {
        {1, 3, 1, 3, 1}, {3, 1, 3, 2, 3}, {1, 8, 8, 1, 3}, {3, 4, 1, 3, 1}, {1, 4, 3, 1, 3},
    };
    const std::filesystem::path data = DataFolder("tall-top");
    game::PlayerProgress progress;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) progress.tiles.emplace_back(Vec3(0.0f), false, kTall[r][c], engine::IVec2(c, r));
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(
        progress, (data / game::PlayerProgressHelper::kFileName).string()));

    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    const Vec2 start = button->GetComponent<engine::RectTransform>()->screenRect().center();
    // The camera does not depend on the board, so the headless scene tells where the top is.
    const Vec2 top = OnScreen(TileCentre(1, 2) + Vec3(0.0f, RestTop(8), 0.0f));
    const Vec2 behind = OnScreen(TileCentre(1, 3) + Vec3(0.0f, RestTop(4) - 0.02f, 0.0f));
    ASSERT_LT(glm::distance(top, behind), 60.0f) << "the top face is drawn over the tile behind";
    const std::optional<Picture> picture = visual::Screenshot(
        "game-tall-top", 210,
        "--data '" + data.string() + "' " + visual::PressAt(start, 30, 6) + " " + visual::PressAt(top, 90, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    EXPECT_EQ(SeenValue(*picture, OnScreen(TileCentre(1, 2) + Vec3(0.0f, RestTop(9) - 0.02f, 0.0f))), 9)
        << "the tall pair merged into a 9";
    EXPECT_EQ(SeenValue(*picture, OnScreen(TileCentre(1, 4) + Vec3(0.0f, RestTop(4) - 0.02f, 0.0f))), 4)
        << "the 4s behind it were left alone";
}

// The numbers lie on the blocks' top faces: there, and only there, the picture with numbers
// differs from the one without.
TEST_F(VisualGame, NumbersShowOnEveryBlocksTopFace) {
    const std::optional<Picture> plain = Run("game-numbers-off", 40);
    const std::optional<Picture> numbered = Run("game-numbers-on", 40, "", R"({"settings.numbers": "on"})");
    ASSERT_TRUE(plain && numbered) << "the program did not render";
    auto difference = [&](Vec2 centre, int radius) {
        float sum = 0.0f;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const Vec2 p = centre + Vec2(float(dx), float(dy));
                const Color a = plain->Around(p, 0), b = numbered->Around(p, 0);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum;
    };
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) {
            const Vec3 top = TileCentre(c, r) + Vec3(0.0f, RestTop(kBoard[r][c]), 0.0f);
            EXPECT_GT(difference(OnScreen(top), 6), 8.0f) << "no number on tile " << c << "," << r;
        }
    // Away from the board nothing changed.
    EXPECT_LT(difference({40.0f, 40.0f}, 6), 0.5f);
}

TEST_F(VisualGame, TheGearOpensTheSettingsOverTheStartScreen) {
    engine::GameObject* gear = scene_.Find(game::screen_text::kSettingsButtonName);
    ASSERT_NE(gear, nullptr);
    const engine::Rect rect = gear->GetComponent<engine::RectTransform>()->screenRect();
    const std::optional<Picture> picture = Run("game-settings", 70, visual::PressAt(rect.center(), 30, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    // The popup's dark card covers the board's middle, and the start button no longer shows.
    const Color middle = picture->Around({270.0f, 480.0f}, 3);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.9f) << "the card over the board";
    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    const engine::Rect start = button->GetComponent<engine::RectTransform>()->screenRect();
    const Color where = picture->Around({start.x + start.width * 0.06f, start.center().y});
    EXPECT_FALSE(where.b > where.r + 0.3f && where.b > 0.8f) << "the start button still shows";
}

TEST_F(VisualGame, AMissingAssetStopsTheProgramWithOneMessageNamingIt) {
    // A copy of the assets without one of the fonts, each in turn: the first draws the text, a
    // fallback what it lacks, and neither may be missing unnoticed.
    for (const char* font : frontends::gl::kFontFiles) {
        SCOPED_TRACE(font);
        const std::filesystem::path assets = std::filesystem::path(VISUAL_OUTPUT_DIR) / "assets-without-font";
        std::filesystem::remove_all(assets);
        std::filesystem::copy(WOBBLY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        std::filesystem::remove(assets / font);
        const std::filesystem::path log = std::filesystem::path(VISUAL_OUTPUT_DIR) / "missing-asset.txt";
        const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
                                    " -a " + WOBBLY_BINARY + " --assets '" + assets.string() + "' --data '" +
                                    DataFolder("missing-asset").string() + "' 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // The program's own lines; the display server may add notes of its own.
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("wobbly:", 0) == 0) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::filesystem::path(font).filename().string()), std::string::npos) << lines[0];
    }
}

TEST_F(VisualGame, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    // This test's process stands in for the first copy: it holds the folder as the game does.
    const std::filesystem::path data = DataFolder("second-copy");
    const engine::DataFolderLock first(data);
    ASSERT_TRUE(first.held()) << first.problem();
    const auto saved = [&] {
        std::ifstream file(data / game::PlayerProgressHelper::kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string before = saved();
    const std::filesystem::path log = std::filesystem::path(VISUAL_OUTPUT_DIR) / "second-copy.txt";
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN + " -a " +
                                WOBBLY_BINARY + " --data '" + data.string() + "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wobbly:", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("another copy of the game is using " + data.string()), std::string::npos) << lines[0];
    EXPECT_EQ(saved(), before) << "the second copy touched nothing";
}

TEST_F(VisualGame, TerminationSavesTheBoardAndExitsWithSuccess) {
    const std::filesystem::path data = DataFolder("terminated");
    const std::filesystem::path file = data / game::PlayerProgressHelper::kFileName;
    std::filesystem::remove(file);
    // The program runs as it would for a player, until SIGTERM arrives three seconds in.
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
                                " -a sh -c '" + WOBBLY_BINARY + " --data \"" + data.string() +
                                "\" 2>/dev/null & pid=$!; sleep 3; kill -TERM $pid; wait $pid'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(file)) << "quitting saves the progress file";
    const auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(file.string());
    ASSERT_EQ(saved.tiles.size(), std::size_t(kSize * kSize)) << "with the whole board";
    for (const game::TileData& tile : saved.tiles) EXPECT_GE(tile.blockValue, 1);
}

// A board left alone draws nothing once the hint's cue, which starts after eight seconds
// without a tap, has come up: a still screen costs no drawing, the lean and glow held still.
TEST_F(VisualGame, AnIdleBoardStopsDrawingOnceTheHintHasComeUp) {
    const std::filesystem::path data = DataFolder("idle");
    const std::filesystem::path stats = std::filesystem::path(VISUAL_OUTPUT_DIR) / "idle-frames.json";
    std::filesystem::remove(stats);
    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    const Vec2 start = button->GetComponent<engine::RectTransform>()->screenRect().center();
    // Started at frame 30, then left alone with the real clock until SIGTERM at 17 s.
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
                                " -a -s '-screen 0 1080x1920x24' timeout --preserve-status -s TERM 17 " + WOBBLY_BINARY +
                                " --data '" + data.string() + "' --stats '" + stats.string() + "' " +
                                visual::PressAt(start, 30, 4) + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(stats);
    const nlohmann::json frames = nlohmann::json::parse(in, nullptr, false)["frames"];
    ASSERT_TRUE(frames.is_array());
    // The idle wait counts from the release, four frames after the press at frame 30: on a busy
    // machine those frames can come seconds late, so the windows count from when they came.
    ASSERT_GT(frames.size(), 34u);
    const double released = frames[34]["at"].get<double>();
    int cue = 0, late = 0, lateDrawn = 0;
    for (const auto& frame : frames) {
        const double at = frame["at"].get<double>() - released;
        const bool drawn = frame["drawn"].get<bool>();
        if (at > 7.5 && at < 9.5) cue += drawn;
        if (at > 9.5) {
            ++late;
            lateDrawn += drawn;
        }
    }
    // A busy machine (the sanitizer build, tests running beside this one) draws fewer frames
    // a second; the counts only ask that there were some.
    EXPECT_GE(cue, 2) << "the hint's block leans and glows after eight seconds";
    EXPECT_GT(late, 5) << "the program ran on to the end";
    EXPECT_EQ(lateDrawn, 0) << "then the still board draws nothing";
}

#ifdef QUICK_CLICKER
// A touchpad's tap or a quick click brings its press and release in one frame's events, with
// real X input: the start button still starts, and a block so clicked still merges.
TEST_F(VisualGame, ClicksShorterThanAFrameStartTheGameAndMergeABlock) {
    const std::filesystem::path data = DataFolder("quick-clicks");
    const std::filesystem::path file = data / game::PlayerProgressHelper::kFileName;
    engine::GameObject* button = scene_.Find("TapToStart");
    ASSERT_NE(button, nullptr);
    // The game's pixels count from the lower left, the window's from the top left.
    const auto windowPoint = [](Vec2 p, double at) {
        return std::to_string(int(p.x)) + "," + std::to_string(960 - int(p.y)) + "," + std::to_string(at);
    };
    const Vec2 start = button->GetComponent<engine::RectTransform>()->screenRect().center();
    const Vec2 tap = OnScreen(TileCentre(kTapColumn, kTapRow));
    const std::filesystem::path sent = std::filesystem::path(VISUAL_OUTPUT_DIR) / "quick-clicks-sent.txt";
    std::filesystem::remove(sent);
    // The clicks come late enough for a slow start (the sanitizer build on a busy machine).
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
                                " -a -s '-screen 0 1080x1920x24' sh -c '" + WOBBLY_BINARY + " --data \"" + data.string() +
                                "\" 2>/dev/null & pid=$!; " + QUICK_CLICKER + " " + windowPoint(start, 4.0) + " " +
                                windowPoint(tap, 7.5) + " >\"" + sent.string() + "\"; sleep 3; kill -TERM $pid; wait $pid'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int clicks = 0;
    std::ifstream(sent) >> clicks;
    ASSERT_EQ(clicks, 2) << "the clicker found the window";

    const auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(file.string());
    EXPECT_GT(saved.currentScore, 0) << "the game started and the click merged";
    for (const game::TileData& tile : saved.tiles) {
        if (tile.tileIndex != engine::IVec2(kTapColumn, kTapRow)) continue;
        EXPECT_EQ(tile.blockValue, kBoard[kTapRow][kTapColumn] + 1) << "the clicked block holds the merged value";
    }
}
#endif

#ifdef FOCUS_THIEF
// Without a window manager the program can lose the focus while it is still starting, before
// its board has taken the saved game from the record: the save of that pause must keep the
// saved board and score, and so must the save when it quits.
TEST_F(VisualGame, LosingTheFocusWhileStartingKeepsTheSavedGame) {
    const std::filesystem::path data = DataFolder("focus-lost");
    const std::filesystem::path file = data / game::PlayerProgressHelper::kFileName;
    auto record = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(file.string());
    record.currentScore = 230;
    record.score = 230;
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(record, file.string()));
    const std::filesystem::path taken = std::filesystem::path(VISUAL_OUTPUT_DIR) / "focus-lost-taken.txt";
    std::filesystem::remove(taken);

    // The thief holds the focus from before the window opens; the program quits three seconds in.
    const std::string command = std::string(visual::kProgramEnvironment) + XVFB_RUN +
                                " -a sh -c '" + FOCUS_THIEF + " >\"" + taken.string() + "\" & thief=$!; sleep 0.3; " +
                                WOBBLY_BINARY + " --data \"" + data.string() +
                                "\" 2>/dev/null & pid=$!; sleep 3; kill -TERM $pid; wait $pid; status=$?; "
                                "kill -TERM $thief; wait $thief; exit $status'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int stolen = 0;
    std::ifstream(taken) >> stolen;
    EXPECT_GE(stolen, 1) << "the program's window lost the focus";

    const auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(file.string());
    ASSERT_EQ(saved.tiles.size(), std::size_t(kSize * kSize));
    for (const game::TileData& tile : saved.tiles) {
        EXPECT_FALSE(tile.isTileEmpty);
        EXPECT_EQ(tile.blockValue, kBoard[tile.tileIndex.y][tile.tileIndex.x])
            << "tile " << tile.tileIndex.x << "," << tile.tileIndex.y;
    }
    EXPECT_EQ(saved.currentScore, 230);
    EXPECT_EQ(saved.score, 230);
}
#endif

}  // namespace
