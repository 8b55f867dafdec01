// The daily board's screens in the real program: the HUD's daily tag and its way back to the
// main game, and the daily result with its streak, its share button and the strip that say the
// line was copied, at a phone's shape and a landscape window; the daily screen's list of days
// at a phone's. Their screenshots stay in the output folder as daily-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "engine/core/Scene.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/KeptDailyRound.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/gui/GUIManager.h"
#include "game/scene/MainScene.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using visual::Picture;

constexpr int kSize = 5;
const char* const kToday = "2026-12-24";
// No two equal neighbours: a daily round brought back on it ends at once.
constexpr int kDead[kSize][kSize] = {
    {5, 7, 6, 8, 5}, {9, 6, 8, 5, 7}, {7, 8, 6, 9, 6}, {5, 7, 9, 8, 5}, {7, 5, 8, 6, 7}};
// A live board for a daily round in play.
constexpr int kLive[kSize][kSize] = {
    {1, 1, 2, 3, 4}, {1, 2, 3, 4, 2}, {3, 4, 1, 2, 3}, {4, 3, 2, 1, 4}, {2, 1, 4, 3, 1}};

const Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};

std::vector<game::TileData> Tiles(const int (&board)[kSize][kSize]) {
    std::vector<game::TileData> tiles;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) tiles.emplace_back(Vec3(0.0f), false, board[c][r], engine::IVec2(c, r));
    return tiles;
}

bool Near(Color a, Color b, float within) {
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
}

class VisualDailyScreens : public ::testing::Test {
protected:
    // A data folder with a main round, scored daily rounds on the two days before today, and
    // where given a daily round of today kept in play on that board.
    std::filesystem::path DataFolder(const std::string& name, const int (*kept)[kSize][kSize]) {
        const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / ("daily-data-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::PlayerProgress progress;
        progress.tiles = Tiles(kLive);
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
        engine::PreferenceStore store(folder / engine::PreferenceStore::kFileName);
        game::daily::RecordScored(store, "2026-12-22", {3870, 7});
        game::daily::RecordScored(store, "2026-12-23", {5645, 8});
        if (kept) game::KeptDailyRound{kToday, true, true, 4321, Tiles(*kept)}.Save(store);
        return folder;
    }

    // The same scene headless on the same data, at the screenshot's size: where things lie.
    void BuildHeadless(const std::filesystem::path& folder, int frames, int width = 540, int height = 960) {
        const std::filesystem::path copy = folder.string() + "-headless";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
        game::PrepareGame(WOBBLY_ASSETS_DIR, copy);
        scene_.display().SetSize(width, height);
        game::MainSceneSettings settings;
        settings.utcDate = [] { return std::string(kToday); };
        parts_ = game::BuildMainScene(scene_, settings);
        for (int i = 0; i < frames; ++i) scene_.Step(1.0 / 60.0);
    }
    engine::Rect RectOf(const std::string& object) {
        engine::GameObject* found = scene_.Find(object);
        EXPECT_NE(found, nullptr) << object;
        return found ? found->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // How many pixels of the rectangle are near that colour.
    static int Count(const Picture& picture, const engine::Rect& r, Color colour) {
        int n = 0;
        for (float x = r.x; x < r.x + r.width; x += 1.0f)
            for (float y = r.y; y < r.y + r.height; y += 1.0f) n += Near(picture.Around({x, y}, 0), colour, 0.12f);
        return n;
    }

    engine::Scene scene_;
    game::MainSceneParts parts_;
};

std::string Options(const std::filesystem::path& data, int width = 540, int height = 960) {
    return "--size " + std::to_string(width) + "x" + std::to_string(height) + " --date " + std::string(kToday) + " --data '" +
           data.string() + "'";
}

struct DailyShape {
    const char* suffix;  // of the screenshots' names
    int width, height;
};

class VisualDailyShapes : public VisualDailyScreens, public ::testing::WithParamInterface<DailyShape> {
protected:
    std::string Name(const std::string& screen) const { return screen + GetParam().suffix; }
};

TEST_P(VisualDailyShapes, TheHudNamesTheDayAndOffersTheMainGame) {
    const DailyShape shape = GetParam();
    const std::filesystem::path data = DataFolder(Name("hud"), &kLive);
    BuildHeadless(data, 90, shape.width, shape.height);
    const engine::Rect tag = RectOf("DailyTag");
    const engine::Rect main = RectOf("DailyMainGame");
    const std::optional<Picture> picture = visual::Screenshot(Name("daily-hud"), 90, Options(data, shape.width, shape.height));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    // The tag's letters, as many of them as the phone's 150 at its smaller scale.
    const float scale = std::min(shape.width / 540.0f, shape.height / 960.0f);
    EXPECT_GT(Count(*picture, tag, kAccent), int(150 * scale * scale)) << "the tag's letters are drawn";
    EXPECT_GT(Count(*picture, main, Color{0.22f, 0.62f, 0.95f, 1.0f}), int(0.5f * main.width * main.height))
        << "the MAIN button stands in the HUD";
}

TEST_P(VisualDailyShapes, TheDailyResultShowsTheStreakAndThatTheLineWasCopied) {
    const DailyShape shape = GetParam();
    const std::filesystem::path data = DataFolder(Name("result"), &kDead);
    BuildHeadless(data, 150, shape.width, shape.height);
    const engine::Rect streak = RectOf("DailyStreak");
    const engine::Rect share = RectOf("DailyShare");
    const engine::Rect note = RectOf("DailyCopyNote");
    const std::optional<Picture> picture = visual::Screenshot(Name("daily-result"), 150, Options(data, shape.width, shape.height));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    const float scale = std::min(shape.width / 540.0f, shape.height / 960.0f);
    EXPECT_GT(Count(*picture, streak, kAccent), int(300 * scale * scale)) << "DAILY STREAK 3 - BEST 3 is drawn";
    EXPECT_GT(Count(*picture, share, Color{0.22f, 0.62f, 0.95f, 1.0f}), int(0.4f * share.width * share.height));
    EXPECT_GT(Count(*picture, share, Color{1.0f, 1.0f, 1.0f, 1.0f}), int(100 * scale * scale)) << "its caption, Copied, is drawn";
    // Its own strip between the card and the buttons, clear of both.
    EXPECT_GT(Count(*picture, note, kAccent), int(200 * scale * scale)) << "Copied to your clipboard is drawn";
    EXPECT_LT(note.y + note.height, RectOf("ResultCard").y) << "the strip lies under the card";
    EXPECT_GT(note.y, share.y + share.height) << "and over the buttons";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualDailyShapes, ::testing::Values(DailyShape{"", 540, 960}, DailyShape{"-landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<DailyShape>& shown) {
                             return shown.param.width > shown.param.height ? "Landscape" : "Portrait";
                         });

TEST_F(VisualDailyScreens, TheDailyScreenListsTheDaysWithTheirResults) {
    const std::filesystem::path data = DataFolder("archive", nullptr);
    BuildHeadless(data, 30);
    const Vec2 daily = RectOf("DailyButton").center();
    ASSERT_TRUE(parts_.guiManager);
    const std::optional<Picture> picture = visual::Screenshot("daily-archive", 130, Options(data) + " " + visual::PressAt(daily, 60, 3));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    parts_.guiManager->GetGUIScreen(game::GUIScreenType::Daily, true);
    for (int i = 0; i < 30; ++i) scene_.Step(1.0 / 60.0);
    const Color row{0.3f, 0.34f, 0.52f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        const engine::Rect r = RectOf("DayRow" + std::to_string(i));
        EXPECT_GT(Count(*picture, r, row), int(0.4f * r.width * r.height)) << "row " << i;
    }
    // The two scored days show their results in the accent colour, as today's PLAY does.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* result = scene_.Find("DayRow" + std::to_string(i));
        ASSERT_NE(result, nullptr);
        const engine::Rect r = RectOf("DayRow" + std::to_string(i));
        const engine::Rect right{r.x + 0.55f * r.width, r.y, 0.41f * r.width, r.height};
        EXPECT_GT(Count(*picture, right, kAccent), 100) << "row " << i;
    }
    // Nothing of the start screen it opened from shows through: where the start button lies,
    // between the rows and the page buttons, the backdrop alone is drawn.
    const engine::Rect start = RectOf("TapToStart");
    const engine::Rect inner{start.x + 0.1f * start.width, start.y + 0.2f * start.height, 0.8f * start.width, 0.6f * start.height};
    const Color backdrop{0.05f, 0.05f, 0.12f, 1.0f};
    int ghost = 0, seen = 0;
    for (float x = inner.x; x < inner.x + inner.width; x += 1.0f)
        for (float y = inner.y; y < inner.y + inner.height; y += 1.0f, ++seen)
            ghost += !Near(picture->Around({x, y}, 0), backdrop, 0.02f);
    ASSERT_GT(seen, 1000);
    EXPECT_EQ(ghost, 0) << "of " << seen << " pixels where the start button lies";
}

}  // namespace
