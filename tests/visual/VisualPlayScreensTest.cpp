// The player's aids as the player meets them in the real program: the statistics screen,
// pressed open on the start screen, draws a bar per recent round in its block's colour; the
// undo button, pressed after a merge, puts the merged blocks back on the board; and the result
// screens say which level their number is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "engine/core/Scene.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "frontends/gl/MeshBuilders.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressTransfer.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/gui/GUIManager.h"
#include "game/gui/SettingsPanel.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingEntry.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using visual::Picture;

constexpr int kSize = 5;
// values[column][row]: the three 1s at (0, 0), (0, 1) and (1, 0) are the only group.
constexpr int kBoard[kSize][kSize] = {
    {1, 1, 2, 3, 4}, {1, 2, 3, 4, 2}, {3, 4, 1, 2, 3}, {4, 3, 2, 1, 4}, {2, 1, 4, 3, 1}};

class VisualPlayScreens : public ::testing::Test {
protected:
    // A data folder with the saved board and these preferences (a JSON object's members).
    std::filesystem::path DataFolder(const std::string& name, const std::string& preferences) {
        return DataFolder(name, preferences, kBoard, 0);
    }
    std::filesystem::path DataFolder(const std::string& name, const std::string& preferences,
                                     const int (&board)[kSize][kSize], int score, int best = 0) {
        const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / ("play-data-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::PlayerProgress progress;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) progress.tiles.emplace_back(Vec3(0.0f), false, board[c][r], engine::IVec2(c, r));
        progress.currentScore = score;
        progress.bestScore = best;
        progress.Level = score / 500;
        progress.score = score % 500;
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
        std::ofstream(folder / engine::PreferenceStore::kFileName) << "{" << preferences << "}";
        return folder;
    }

    // The same scene headless, at the screenshot's size, on the same data: where things lie.
    void BuildHeadless(const std::string& preferences, int width = 540, int height = 960) {
        game::PrepareGame(WOBBLY_ASSETS_DIR, DataFolder("headless-" + visual::TestFileName(), preferences));
        scene_.display().SetSize(width, height);
        parts_ = game::BuildMainScene(scene_, game::MainSceneSettings{});
        Steps(30);
        const auto& palette = game::GameplayConfiguration::instance().blockColors;
        palette_.assign(palette.begin(), palette.end());
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) scene_.Step(1.0 / 60.0);
    }
    engine::Rect RectOf(const std::string& object) {
        engine::GameObject* found = scene_.Find(object);
        EXPECT_NE(found, nullptr) << object;
        return found ? found->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    Vec2 Centre(const std::string& object) {
        engine::GameObject* found = scene_.Find(object);
        EXPECT_NE(found, nullptr) << object;
        return found ? found->GetComponent<engine::RectTransform>()->screenRect().center() : Vec2(0.0f);
    }
    Vec2 BlockTop(int c, int r, int value) const {
        const Vec3 at = parts_.grid->Tiles()[std::size_t(c)][std::size_t(r)]->TilePosition();
        return Vec2(parts_.camera->WorldToScreenPoint(at + Vec3(0.0f, game::Block::TopForValue(value) - 0.02f, 0.0f)));
    }
    int SeenValue(const Picture& picture, Vec2 pixel) const {
        return visual::NearestIndex(picture.Around(pixel), palette_) + 1;
    }

    engine::Scene scene_;
    game::MainSceneParts parts_;
    std::vector<Color> palette_;
};

TEST_F(VisualPlayScreens, TheStatisticsScreenDrawsABarPerRoundInItsBlocksColour) {
    const std::string stats = R"("stats.roundsPlayed": 3, "stats.roundsWon": 1, "stats.recentHighest": "10,1,6")";
    BuildHeadless(stats);
    const Vec2 button = Centre("StatisticsButton");
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Statistics, true), nullptr);
    Steps(30);
    const Vec2 bars[] = {Centre("Bar0"), Centre("Bar1"), Centre("Bar2"), Centre("Bar3")};

    const std::optional<Picture> picture = visual::Screenshot(
        "play-statistics", 90,
        "--data '" + DataFolder("statistics", stats).string() + "' " + visual::PressAt(button, 30, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    EXPECT_EQ(SeenValue(*picture, bars[0]), 10) << "the won round's bar is gold";
    EXPECT_EQ(SeenValue(*picture, bars[1]), 1);
    EXPECT_EQ(SeenValue(*picture, bars[2]), 6);
    // Where a fourth round's bar would stand there is only the chart's dark ground.
    const Color empty = picture->Around(bars[3]);
    EXPECT_LT(std::max({empty.r, empty.g, empty.b}), 0.25f);
    // Three rounds fill the chart's width: near its right end stands the last round's bar.
    const engine::Rect chart = RectOf("Chart");
    EXPECT_EQ(SeenValue(*picture, Vec2(chart.x + 0.85f * chart.width, chart.y + 0.2f * chart.height)), 6)
        << "the bars keep to the left of the chart";
}

// The settings popup over the start screen: a switch that is ON and one that is OFF look apart
// at a glance, and CLEAR ALL DATA is darker than DONE, the button meant to be pressed.
TEST_F(VisualPlayScreens, TheSettingsShowOnAndOffApartAndClearAllDataQuiet) {
    BuildHeadless("");
    const Vec2 gear = Centre(game::screen_text::kSettingsButtonName);
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Settings, true), nullptr);
    Steps(30);
    const std::string prefix = game::screen_text::kSettingPrefix;
    const Vec2 on = Centre(prefix + game::setting::kSoundEffects), off = Centre(prefix + game::setting::kNumbers);
    const engine::Rect clear = RectOf(prefix + game::setting::kClearData);
    const Vec2 done = Centre(game::screen_text::kCloseName);

    const std::optional<Picture> picture = visual::Screenshot(
        "play-settings", 90, "--data '" + DataFolder("settings", "").string() + "' " + visual::PressAt(gear, 30, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    // Beside the caption, on the button's face.
    const Color onFace = picture->Around(on + Vec2(0.0f, 0.3f * RectOf(prefix + game::setting::kSoundEffects).height));
    const Color offFace = picture->Around(off + Vec2(0.0f, 0.3f * RectOf(prefix + game::setting::kNumbers).height));
    const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(lightness(onFace), lightness(offFace) + 0.15f) << "ON and OFF look alike";
    const Color clearFace = picture->Around(Vec2(clear.x + 0.12f * clear.width, clear.y + 0.5f * clear.height));
    const Color doneFace = picture->Around(done + Vec2(0.0f, 0.3f * RectOf(game::screen_text::kCloseName).height));
    EXPECT_LT(lightness(clearFace), lightness(doneFace) - 0.15f) << "CLEAR ALL DATA as loud as DONE";
}

// TRANSFER PROGRESS covers the rows with the code: a QR code a phone's camera reads back to a
// sound code, and the text beside it in lines that can be copied by hand.
struct TransferShape {
    const char* name;
    int width, height;
};
void PrintTo(const TransferShape& shape, std::ostream* out) { *out << shape.name; }
class VisualTransferScreen : public VisualPlayScreens, public ::testing::WithParamInterface<TransferShape> {};

std::string ReadQrWithZbar(const std::string& png) {
    std::string out;
    if (FILE* pipe = popen(("zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + png + "' 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST_P(VisualTransferScreen, ShowsItsCodeAsAQrCodeAndInLines) {
    const TransferShape shape = GetParam();
    BuildHeadless("", shape.width, shape.height);
    const Vec2 gear = Centre(game::screen_text::kSettingsButtonName);
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Settings, true), nullptr);
    Steps(30);
    const std::string prefix = game::screen_text::kSettingPrefix;
    const Vec2 transfer = Centre(prefix + game::setting::kTransfer);
    const engine::Rect sound = RectOf(prefix + game::setting::kSoundEffects);
    auto* panel = scene_.FindObjectOfType<game::SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Press(game::setting::kTransfer);
    Steps(2);
    ASSERT_TRUE(panel->showingTransfer());
    ASSERT_TRUE(panel->shownQr()) << "a transfer code this short fits a QR code";
    const engine::Rect code = panel->transferCode->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect qr = RectOf("QrCode");

    const std::optional<Picture> picture =
        visual::Screenshot(shape.name, 120,
                           "--size " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --data '" +
                               DataFolder(shape.name, "").string() + "' " + visual::PressAt(gear, 30, 4) + " " +
                               visual::PressAt(transfer, 70, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // Where the sound switch's ON face was, the notice's card; the code's glyphs stand out of
    // it line after line.
    const Color card = picture->Around(Vec2(sound.x + 0.5f * sound.width, sound.y + 0.8f * sound.height));
    const Color on = panel->onColor;
    EXPECT_GT(std::abs(card.r - on.r) + std::abs(card.g - on.g) + std::abs(card.b - on.b), 0.2f) << "the rows show through";
    int inked = 0, lines = 0;
    for (float y = code.y; y < code.y + code.height; y += 2.0f) {
        int inLine = 0;
        for (float x = code.x; x < code.x + code.width; x += 2.0f)
            if (std::abs(lightness(picture->Around(Vec2(x, y), 0)) - lightness(card)) > 0.25f) ++inLine;
        inked += inLine;
        if (inLine > 20) ++lines;
    }
    EXPECT_GT(lines, 4) << "the code shows in lines";
    EXPECT_GT(inked, 400);

    // Across the QR code's middle, pixel by pixel: dark modules and light ones in turn, on a
    // light margin.
    EXPECT_GT(lightness(picture->Around(Vec2(qr.x + 0.02f * qr.width, qr.y + 0.5f * qr.height), 0)), 0.8f) << "no quiet zone";
    int turns = 0;
    bool wasDark = false;
    for (float x = qr.x; x < qr.x + qr.width; x += 1.0f) {
        const bool isDark = lightness(picture->Around(Vec2(x, qr.y + 0.5f * qr.height), 0)) < 0.3f;
        turns += isDark != wasDark ? 1 : 0;
        wasDark = isDark;
    }
    EXPECT_GT(turns, 30) << "the QR code's squares are missing";

    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zbarimg (Debian's zbar-tools, see scripts/install-deps) is not installed to read the QR code";
    const std::string read = ReadQrWithZbar(std::string(VISUAL_OUTPUT_DIR) + "/" + shape.name + ".png");
    EXPECT_TRUE(game::ProgressTransfer::Decode(read).progress) << "the QR code reads as \"" << read << "\"";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualTransferScreen,
                         ::testing::Values(TransferShape{"play-transfer", 540, 960}, TransferShape{"play-transfer-landscape", 960, 540}),
                         [](const ::testing::TestParamInfo<TransferShape>& shown) { return shown.param.width > shown.param.height ? "Landscape" : "Portrait"; });

TEST_F(VisualPlayScreens, UndoAfterAMergePutsTheMergedBlocksBack) {
    const std::string undoOn = R"("settings.undo": "on")";
    BuildHeadless(undoOn);
    const Vec2 start = Centre("TapToStart");
    parts_.gameManager->HideTutorial();
    Steps(30);
    const Vec2 undo = Centre("UndoButton");
    const Vec2 tap(parts_.camera->WorldToScreenPoint(parts_.grid->Tiles()[0][0]->TilePosition()));

    // Start at 0.5 s, tap the 1s at 1.5 s, undo at 3 s once the turn has settled, look at 4 s.
    const std::string presses =
        visual::PressAt(start, 30, 6) + " " + visual::PressAt(tap, 90, 4) + " " + visual::PressAt(undo, 180, 4);
    const std::optional<Picture> undone =
        visual::Screenshot("play-undone", 240, "--data '" + DataFolder("undone", undoOn).string() + "' " + presses);
    ASSERT_TRUE(undone.has_value()) << "the program did not render";
    for (const auto& [c, r] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}})
        EXPECT_EQ(SeenValue(*undone, BlockTop(c, r, 1)), 1) << "tile " << c << "," << r;

    // Without the undo press the merged 2 stands on the tapped tile: the check above can fail.
    const std::string noUndo = visual::PressAt(start, 30, 6) + " " + visual::PressAt(tap, 90, 4);
    const std::optional<Picture> merged =
        visual::Screenshot("play-merged", 240, "--data '" + DataFolder("merged", undoOn).string() + "' " + noUndo);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(SeenValue(*merged, BlockTop(0, 0, 2)), 2);
}

// Boards of values High() = 5 and up, which no new block of normal play takes: only the pair
// merges. values[column][row].
struct ResultBoard {
    int values[kSize][kSize];
    int column, row;  // the pair's tapped block
    int value;        // and its value
};
constexpr ResultBoard DeadBoardWith(int value, int c0, int r0, int c1, int r1) {
    ResultBoard b{};
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) b.values[c][r] = 5 + (c + 2 * r) % 4;
    b.values[c0][r0] = b.values[c1][r1] = value;
    b.column = c1;
    b.row = r1;
    b.value = value;
    return b;
}

// The win screen's number is the level the next round plays and says so; the loss screen's is
// the level the round reached, under "LEVEL": the win's caption is the longer line of ink.
TEST_F(VisualPlayScreens, TheResultScreensCaptionTheLevelTheyShow) {
    BuildHeadless("");
    const Vec2 start = Centre("TapToStart");
    parts_.guiManager->GetGUIScreen(game::GUIScreenType::GameoverWin, true);
    Steps(30);
    const engine::Rect caption = RectOf("LevelCaption");
    struct Case {
        const char* name;
        ResultBoard board;
        int score;
    };
    const Case cases[] = {
        {"result-win", DeadBoardWith(9, 1, 2, 2, 2), 2700},
        {"result-loss", DeadBoardWith(6, 1, 4, 2, 4), 1200},
    };
    int ink[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Vec2 tap = BlockTop(c.board.column, c.board.row, c.board.value);
        // Start at 0.5 s, tap the pair at 1.5 s, look at 7 s, once the result screen has come.
        const std::optional<Picture> picture = visual::Screenshot(
            std::string("play-") + c.name, 420,
            "--data '" + DataFolder(c.name, "", c.board.values, c.score).string() + "' " + visual::PressAt(start, 30, 6) +
                " " + visual::PressAt(tap, 90, 4));
        ASSERT_TRUE(picture.has_value()) << "the program did not render";
        for (float x = caption.x; x < caption.x + caption.width; x += 1.0f)
            for (float y = caption.y; y < caption.y + caption.height; y += 1.0f) {
                const Color p = picture->Around({x, y}, 0);
                ink[i] += p.r > 0.8f && p.g > 0.8f && p.b > 0.8f;
            }
    }
    EXPECT_GT(ink[1], 50) << "the loss screen's caption is drawn";
    EXPECT_GT(float(ink[0]), 1.6f * float(ink[1])) << "NEXT LEVEL is twice as long as LEVEL";
}

// The result's figures stand on a card, not on the dimmed board; a round that beat the best
// says NEW BEST in gold with sparks flying, and a lost one says its score starts again, at a
// phone's shape and a wide window's alike.
class VisualResultCards : public VisualPlayScreens, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(VisualResultCards, TheFiguresStandOnACardAndANewBestShinesInGold) {
    const auto [width, height] = GetParam();
    BuildHeadless("", width, height);
    const Vec2 start = Centre("TapToStart");
    parts_.guiManager->GetGUIScreen(game::GUIScreenType::GameoverWin, true);
    Steps(30);
    const engine::Rect card = RectOf("ResultCard");
    // The ribbon (480 layout units wide) lies across the middle of the card's (980 x 1000) top edge.
    const Vec2 ribbonPoint(card.center().x - 0.44f * (480.0f / 980.0f) * card.width, card.y + card.height * 0.995f);
    struct Case {
        const char* name;
        ResultBoard board;
        int score, best;
        bool newBest;
    };
    const Case cases[] = {
        {"win-new-best", DeadBoardWith(9, 1, 2, 2, 2), 2700, 2000, true},
        {"loss-below-best", DeadBoardWith(6, 1, 4, 2, 4), 1200, 9000, false},
    };
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 tap = BlockTop(c.board.column, c.board.row, c.board.value);
        const std::string name = std::string("result-card-") + c.name + "-" + size;
        // Start at 0.5 s, tap the pair at 1.5 s, look as the sparks fly, soon after the screen came.
        const std::optional<Picture> picture = visual::Screenshot(
            name, c.newBest ? 260 : 330,
            "--size " + size + " --data '" + DataFolder(name, "", c.board.values, c.score, c.best).string() + "' " +
                visual::PressAt(start, 30, 6) + " " + visual::PressAt(tap, 90, 4));
        ASSERT_TRUE(picture.has_value()) << "the program did not render";
        // Left and right of the figures, inside the card: its own even colour on both sides.
        const Color left = picture->Around({card.x + 0.06f * card.width, card.y + 0.5f * card.height});
        const Color right = picture->Around({card.x + 0.94f * card.width, card.y + 0.5f * card.height});
        EXPECT_LT(glm::length(Vec3(left) - Vec3(right)), 0.03f) << "the card is not one even face";
        EXPECT_LT(std::max({left.r, left.g, left.b}), 0.3f) << "the card is dark under light text";
        const Color ribbon = picture->Around(ribbonPoint);
        const bool gold = ribbon.r > 0.8f && ribbon.g > 0.6f && ribbon.b < 0.4f;
        EXPECT_EQ(gold, c.newBest) << "ribbon pixel " << ribbon.r << "," << ribbon.g << "," << ribbon.b;
        // Above the card, where only the backdrop shows otherwise, the sparks fly.
        int sparks = 0;
        for (float x = card.x; x < card.x + card.width; x += 2.0f)
            for (float y = card.y + card.height * 1.06f; y < card.y + card.height * 1.3f; y += 2.0f) {
                const Color p = picture->Around({x, y}, 0);
                sparks += p.r > 0.6f && p.g > 0.45f && p.b < 0.6f;
            }
        EXPECT_EQ(sparks > 20, c.newBest) << sparks << " spark pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualResultCards, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& shape) { return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second); });

// A board saved dead loses at the next start, before the player presses anything. Its result
// takes the start screen's place: no ghost of the start screen's title shows around the card,
// and after RETRY the HUD's band is drawn as it is after TAP TO START, without the start
// screen's title lying over it (it once did, and taps on the board did not count).
class VisualDeadSave : public VisualPlayScreens, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    engine::Rect RectIn(game::GUIScreenType type, const std::string& object) {
        game::GUIScreen* screen = parts_.guiManager->GetGUIScreen(type, false);
        EXPECT_NE(screen, nullptr) << object;
        if (!screen) return {};
        for (auto* rt : screen->gameObject().GetComponentsInChildren<engine::RectTransform>())
            if (rt->gameObject().name() == object) return rt->screenRect();
        ADD_FAILURE() << "no " << object;
        return {};
    }
};

constexpr ResultBoard kNoMoves = DeadBoardWith(5, 0, 0, 0, 0);

TEST_P(VisualDeadSave, ItsResultTakesTheStartScreensPlaceAndRetryLeadsIntoPlay) {
    const auto [width, height] = GetParam();
    BuildHeadless("", width, height);
    const engine::Rect title = RectIn(game::GUIScreenType::Tutorial, "Title");
    const Vec2 start = Centre("TapToStart");
    ASSERT_TRUE(parts_.camera->drawArea().has_value());
    const float bandBottom = parts_.camera->drawArea()->y + parts_.camera->drawArea()->height;
    parts_.guiManager->GetGUIScreen(game::GUIScreenType::GameoverLose, true);
    Steps(30);
    const engine::Rect lossTitle = RectIn(game::GUIScreenType::GameoverLose, "Title");
    const Vec2 retry = RectIn(game::GUIScreenType::GameoverLose, "Next").center();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto options = [&](const std::string& name, const int (&board)[kSize][kSize]) {
        return "--size " + size + " --data '" + DataFolder(name, "", board, 0).string() + "' ";
    };

    const std::string lossName = "dead-save-loss-" + size;
    const std::optional<Picture> loss = visual::Screenshot(lossName, 200, options(lossName, kNoMoves.values));
    ASSERT_TRUE(loss.has_value()) << "the program did not render";
    // The start title's gold, dimmed under the shade, on the rows the result's own title leaves.
    int ghost = 0;
    for (float y = title.y; y < title.y + title.height; y += 1.0f) {
        if (y >= lossTitle.y && y < lossTitle.y + lossTitle.height) continue;
        for (float x = title.x; x < title.x + title.width; x += 1.0f) {
            const Color p = loss->Around({x, y}, 0);
            ghost += p.r > 0.2f && p.r - p.b > 0.1f;
        }
    }
    EXPECT_EQ(ghost, 0) << "pixels of the start screen's title show around the result";

    // The same moment of play, entered by RETRY on the dead save and by TAP TO START on a live one.
    const std::string retried = "dead-save-retried-" + size, started = "dead-save-started-" + size;
    const std::optional<Picture> afterRetry =
        visual::Screenshot(retried, 360, options(retried, kNoMoves.values) + visual::PressAt(retry, 200, 6));
    const std::optional<Picture> afterStart =
        visual::Screenshot(started, 360, options(started, kBoard) + visual::PressAt(start, 200, 6));
    ASSERT_TRUE(afterRetry.has_value() && afterStart.has_value()) << "the program did not render";
    int differing = 0, seen = 0;
    for (float x = 0.0f; x < float(width); x += 1.0f)
        for (float y = bandBottom + 1.0f; y < float(height); y += 1.0f, ++seen) {
            const Vec3 a(afterRetry->Around({x, y}, 0)), b(afterStart->Around({x, y}, 0));
            differing += glm::length(a - b) > 0.1f;
        }
    ASSERT_GT(seen, 1000);
    EXPECT_LT(differing, seen / 200) << differing << " of " << seen << " pixels of the HUD's band differ";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualDeadSave,
                         ::testing::Values(std::pair{540, 960}, std::pair{768, 1024}, std::pair{1280, 720}),
                         [](const auto& shape) { return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second); });

}  // namespace

namespace {

// Links in the real program while blocks move and after the data is cleared in the middle of a
// turn, at both speeds; the pictures are kept. Clearing the data restarts on a fresh board once
// the turn is over: the board it leaves must look as one cleared at rest does, with no link left
// standing where the old board's blocks were.
class VisualLinks : public VisualPlayScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(VisualLinks, ClearingTheDataInATurnLeavesNoLinkOfTheOldBoard) {
    // Column 0 all 1s, merged from its far end over four generations, then refilled from the top:
    // a long turn. Nothing else is equal.
    int board[kSize][kSize];
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) board[c][r] = c == 0 ? 1 : 2 + (c + 2 * r) % 4;
    const std::string speed = GetParam();
    const std::string preferences = "\"settings.speed\": \"" + speed + "\"";
    BuildHeadless(preferences);
    const Vec2 start = Centre("TapToStart");
    parts_.gameManager->HideTutorial();
    Steps(30);
    const Vec2 gear = Centre(game::screen_text::kSettingsButtonName);
    const Vec2 tap(parts_.camera->WorldToScreenPoint(parts_.grid->Tiles()[0][0]->TilePosition()));
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Settings, true), nullptr);
    Steps(30);
    const Vec2 clear = Centre(std::string(game::screen_text::kSettingPrefix) + game::setting::kClearData);
    const Vec2 done = Centre(game::screen_text::kCloseName);
    auto* panel = scene_.FindObjectOfType<game::SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Press(game::setting::kClearData);
    Steps(30);
    const Vec2 confirm = Centre(game::screen_text::kConfirmName);

    // Start at 0.5 s, tap the 1s at 1.5 s; the settings open `at` frames after the tap, mid-turn
    // or at rest, and once their popup and its question have come in the data is cleared and the
    // settings closed.
    auto run = [&](const std::string& name, int at, int frames) {
        const int tapped = 90;
        std::string presses = visual::PressAt(start, 30, 6) + " " + visual::PressAt(tap, tapped, 2);
        if (at >= 0)
            for (const auto& [where, after] : {std::pair{gear, 0}, {clear, 34}, {confirm, 66}, {done, 98}})
                presses += " " + visual::PressAt(where, tapped + at + after, 2);
        return visual::Screenshot(name, frames, "--seed 5 --data '" + DataFolder(name, preferences, board, 0).string() + "' " + presses);
    };
    // Mid-merge and mid-refill, to be looked at.
    for (int frame : {96, 108, 120, 132, 144})
        EXPECT_TRUE(run("links-" + speed + "-turn-" + std::to_string(frame), -1, frame).has_value());
    const std::optional<Picture> midTurn = run("links-" + speed + "-cleared-mid-turn", 6, 330);
    const std::optional<Picture> atRest = run("links-" + speed + "-cleared-at-rest", 150, 330 + 144);
    ASSERT_TRUE(midTurn && atRest) << "the program did not render";
    EXPECT_LT(Changed(*midTurn, *atRest), 50) << "the board cleared mid-turn differs from one cleared at rest";
}

INSTANTIATE_TEST_SUITE_P(Speeds, VisualLinks, ::testing::Values("normal", "fast"),
                         [](const ::testing::TestParamInfo<const char*>& speed) { return std::string(speed.param); });
}  // namespace

namespace {

// The settings popup opened from the HUD during a round, at a phone's, a landscape window's and a
// tablet's shape, after a press on the difficulty.
class VisualSettingsShapes : public VisualPlayScreens, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(VisualSettingsShapes, ADifficultyChosenDuringARoundSaysItWaits) {
    const auto [width, height] = GetParam();
    BuildHeadless("", width, height);
    const Vec2 start = Centre("TapToStart");
    parts_.gameManager->StartGame();
    Steps(120);
    const Vec2 gear = Centre(game::screen_text::kSettingsButtonName);
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Settings, true), nullptr);
    Steps(30);
    const std::string prefix = game::screen_text::kSettingPrefix;
    const Vec2 difficulty = Centre(prefix + game::setting::kDifficulty);
    const engine::Rect off = RectOf(prefix + game::setting::kUndo), on = RectOf(prefix + game::setting::kSoundEffects);
    const engine::Rect clear = RectOf(prefix + game::setting::kClearData);
    const engine::Rect note = scene_.FindObjectOfType<game::SettingsPanel>()->note->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string name = "settings-round-" + size;
    const std::optional<Picture> picture = visual::Screenshot(
        name, 260,
        "--size " + size + " --data '" + DataFolder(name, "").string() + "' " + visual::PressAt(start, 30, 6) + " " +
            visual::PressAt(gear, 160, 4) + " " + visual::PressAt(difficulty, 210, 4));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // Just inside a button's top edge, over its middle: the rim of an outline, or the fill.
    const auto rim = [&](const engine::Rect& r) { return picture->Around(Vec2(r.center().x, r.y + r.height - 0.025f * r.height), 0); };
    const auto middle = [&](const engine::Rect& r) { return picture->Around(Vec2(r.center().x, r.y + 0.8f * r.height)); };
    EXPECT_GT(lightness(rim(off)), lightness(middle(off)) + 0.25f) << "OFF is not an outline";
    EXPECT_LT(std::abs(lightness(rim(on)) - lightness(middle(on))), 0.1f) << "ON is not filled";
    EXPECT_GT(lightness(middle(on)), lightness(middle(off)) + 0.25f);
    const Color red = rim(clear);
    EXPECT_GT(red.r, red.g + 0.3f) << "CLEAR ALL DATA is not outlined in red";
    EXPECT_LT(lightness(middle(clear)), 0.2f);
    // The note under the difficulty's caption is drawn: gold letters on the card.
    int gold = 0;
    for (float x = note.x; x < note.x + note.width; x += 1.0f)
        for (float y = note.y; y < note.y + note.height; y += 1.0f) {
            const Color c = picture->Around(Vec2(x, y), 0);
            gold += c.r > 0.7f && c.g > 0.5f && c.b < 0.4f;
        }
    EXPECT_GT(gold, 30) << "no note says the difficulty waits";
}

// A main round on hard names its difficulty under the bar, beside the best it shows.
TEST_P(VisualSettingsShapes, ARoundOnHardNamesItsDifficultyUnderTheBar) {
    const auto [width, height] = GetParam();
    const std::string hard = R"("settings.difficulty": "hard")";
    BuildHeadless(hard, width, height);
    const Vec2 start = Centre("TapToStart");
    ASSERT_NE(parts_.guiManager->GetGUIScreen(game::GUIScreenType::Gameplay, true), nullptr);
    Steps(30);
    const engine::Rect tag = RectOf("DifficultyTag");
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string name = "hud-hard-" + size;
    const std::optional<Picture> picture = visual::Screenshot(
        name, 160, "--size " + size + " --data '" + DataFolder(name, hard).string() + "' " + visual::PressAt(start, 30, 6));
    ASSERT_TRUE(picture.has_value()) << "the program did not render";
    int gold = 0;
    for (float x = tag.x; x < tag.x + tag.width; x += 1.0f)
        for (float y = tag.y; y < tag.y + tag.height; y += 1.0f) {
            const Color c = picture->Around(Vec2(x, y), 0);
            gold += c.r > 0.7f && c.g > 0.5f && c.b < 0.4f;
        }
    EXPECT_GT(gold, 30) << "the HUD does not say the round is hard";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisualSettingsShapes,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{768, 1024}),
                         [](const auto& shape) { return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second); });

}  // namespace
