// Every screen in every language at a phone's shape and held sideways: each text is measured
// with the font that language draws with, and must fit its box without being shrunk past
// reading, stay on the screen, and show no letter its font lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "e2e/Boards.h"
#include "engine/core/Random.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/CanvasScaler.h"
#include "frontends/gl/Font.h"
#include "frontends/gl/FontChoice.h"
#include "frontends/gl/RenderFrame.h"
#include "frontends/gl/TextFit.h"
#include "frontends/gl/UiCollector.h"
#include "frontends/headless/GameSession.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/locale/Language.h"
#include "game/locale/Localization.h"
#include "game/scene/MainScene.h"

namespace {

using frontends::gl::Font;
using frontends::headless::GameSession;
using nlohmann::json;

// A text shrunk to fit its box must keep half its size, and stay above the size of the
// smallest print the screens are laid out with (32 units of the 1080-wide layout) by a little.
constexpr float kLeastShrink = 0.5f;
constexpr float kLeastLayoutSize = 26.0f;
constexpr const char* kToday = "2026-03-14";

struct Shape {
    const char* name;
    int width, height;
};
// A 390 x 844 phone at three device pixels per point, upright and held sideways.
constexpr Shape kShapes[] = {{"phone", 1170, 2532}, {"landscape", 2532, 1170}};

// What one screen needs: the record it starts from and the steps that open it.
struct Screen {
    const char* name;
    e2e::Layout board;  // empty: a fresh record
    int score = 0, best = 0;
    bool guided = false;
    std::function<void(GameSession&)> open;
};

void Settle(GameSession& s) {
    for (int guard = 0; s.Busy(); ++guard) {
        ASSERT_LT(guard, 60 * 600) << "the game never settled";
        s.Frame();
    }
    for (int i = 0; i < 30; ++i) s.Frame();
}

void Do(GameSession& s, const std::string& error) {
    ASSERT_EQ(error, "");
    Settle(s);
}

json State(GameSession& s) { return json::parse(s.StateJson()); }

// Taps the guided round's target until it reaches the given board.
void GuideTo(GameSession& s, int board) {
    for (int guard = 0; guard < 10; ++guard) {
        const json guided = State(s).at("guided");
        ASSERT_TRUE(guided.is_object()) << "the guided round is not running";
        if (guided.at("step").get<int>() >= board) return;
        const json target = guided.at("target");
        ASSERT_TRUE(target.is_array()) << guided.dump();
        Do(s, s.Tap(target[0].get<int>(), target[1].get<int>()));
    }
    FAIL() << "the guided round never reached board " << board;
}

// Taps a block with an equal neighbour until the round ends.
void PlayToTheEnd(GameSession& s) {
    for (int taps = 0; taps < 400; ++taps) {
        const json state = State(s);
        if (!state.at("result").is_null()) return;
        const auto board = state.at("board").get<e2e::Layout>();
        const int n = int(board.size());
        bool tapped = false;
        for (int c = 0; c < n && !tapped; ++c)
            for (int r = 0; r < n && !tapped; ++r) {
                const int v = board[std::size_t(c)][std::size_t(r)];
                const bool pair = v > 0 && ((c + 1 < n && board[std::size_t(c + 1)][std::size_t(r)] == v) ||
                                            (r + 1 < n && board[std::size_t(c)][std::size_t(r + 1)] == v));
                if (pair && s.TileInSight(c, r)) {
                    Do(s, s.Tap(c, r));
                    tapped = true;
                }
            }
        if (!tapped) Settle(s);
    }
    FAIL() << "the round never ended";
}

std::vector<Screen> Screens() {
    auto click = [](std::vector<std::string> buttons) {
        return [buttons](GameSession& s) {
            for (const std::string& b : buttons) Do(s, s.Click(b));
        };
    };
    return {
        {"start", {}, 0, 0, false, [](GameSession&) {}},
        {"start-continue", e2e::RowOfOnes(), 48250, 61300, false, [](GameSession&) {}},
        {"guided-first", {}, 0, 0, true, [](GameSession&) {}},
        {"guided-link", {}, 0, 0, true, [](GameSession& s) { GuideTo(s, 1); }},
        {"guided-last", {}, 0, 0, true, [](GameSession& s) { GuideTo(s, 2); }},
        {"hud", e2e::RowOfOnes(), 48250, 61300, false, click({"start"})},
        {"settings", e2e::RowOfOnes(), 0, 0, false, click({"start", "settings"})},
        // The note a difficulty chosen during a round shows, and the HUD of a round on hard.
        {"settings-difficulty-waits", e2e::RowOfOnes(), 0, 0, false,
         [](GameSession& s) {
             Do(s, s.Click("start"));
             Do(s, s.Click("settings"));
             Do(s, s.Toggle("difficulty"));
         }},
        // The round dealt behind the start screen keeps its difficulty: the one after it plays hard.
        {"hud-hard", e2e::WinningPair(), 48250, 1000, false,
         [](GameSession& s) {
             Do(s, s.Click("settings"));
             Do(s, s.Toggle("difficulty"));
             Do(s, s.Click("close"));
             Do(s, s.Click("start"));
             Do(s, s.Tap(2, 2));
             Do(s, s.Click("next"));
         }},
        {"clear-question", e2e::RowOfOnes(), 0, 0, false,
         [](GameSession& s) {
             Do(s, s.Click("start"));
             Do(s, s.Click("settings"));
             Do(s, s.Toggle("clear"));
         }},
        {"statistics", e2e::RowOfOnes(), 0, 0, false, click({"stats"})},
        {"daily-archive", {}, 0, 0, false, click({"daily"})},
        {"daily-hud", {}, 0, 0, false, click({"daily", "today"})},
        {"result-win", e2e::WinningPair(), 48250, 1000, false,
         [](GameSession& s) {
             Do(s, s.Click("start"));
             Do(s, s.Tap(2, 2));
         }},
        {"result-loss", e2e::OneLastMerge(), 48250, 61300, false,
         [](GameSession& s) {
             Do(s, s.Click("start"));
             Do(s, s.Tap(2, 4));
         }},
        {"result-daily", {}, 0, 0, false,
         [](GameSession& s) {
             Do(s, s.Click("daily"));
             Do(s, s.Click("today"));
             PlayToTheEnd(s);
         }},
        {"result-daily-not-copied", {}, 0, 0, false,
         [](GameSession& s) {
             Do(s, s.RefuseCopies(true));
             Do(s, s.Click("daily"));
             Do(s, s.Click("today"));
             PlayToTheEnd(s);
         }},
    };
}

class TextFits : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { engine::Random::Shared().Seed(7); }

    std::filesystem::path Folder(const Screen& screen) {
        // The process id keeps the same test of another checkout on this machine out of it.
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) /
            ("wobbly-layout-" + std::string(GetParam().name) + "-" + screen.name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!screen.board.empty()) {
            game::PlayerProgress p;
            for (int c = 0; c < int(screen.board.size()); ++c)
                for (int r = 0; r < int(screen.board[std::size_t(c)].size()); ++r)
                    p.tiles.emplace_back(engine::Vec3{float(c), 0.0f, float(r)}, false,
                                         screen.board[std::size_t(c)][std::size_t(r)], engine::IVec2{c, r});
            p.currentScore = screen.score;
            p.bestScore = screen.best;
            p.Level = screen.score / 500;
            p.score = screen.score % 500;
            EXPECT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(
                p, (folder / game::PlayerProgressHelper::kFileName).string()));
        }
        return folder;
    }

    // The game started on the device of a speaker of that language.
    std::unique_ptr<GameSession> Open(const Screen& screen, const std::string& language) {
        game::PrepareGame(WOBBLY_ASSETS_DIR, Folder(screen));
        game::MainSceneSettings settings;
        settings.system.languages = {language};
        settings.offerGuidedRound = screen.guided;
        settings.utcDate = [] { return std::string(kToday); };
        auto session = std::make_unique<GameSession>(1.0 / 60.0, GetParam().width, GetParam().height, settings);
        Settle(*session);
        screen.open(*session);
        return session;
    }

    // Every text now on screen that does not fit, one line each.
    std::vector<std::string> Misfits(GameSession& s, Font& font) {
        const Shape shape = GetParam();
        frontends::gl::RenderFrame frame;
        frontends::gl::CollectUi(s.scene(), frame, shape.width, shape.height);
        std::vector<std::string> misfits;
        const float uiScale = engine::CanvasScaler::ScaleFactorFor(s.scene().display());
        for (const frontends::gl::UiItem& item : frame.ui) {
            if (item.kind != frontends::gl::UiItem::Kind::Text || item.color.a < 0.02f) continue;
            font.Prepare(item.text);
            const std::string quoted = "\"" + item.text + "\"";
            for (char32_t c : Font::DecodeUtf8(item.text))
                if (c != U'\n' && !font.Has(c)) {
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
                    misfits.push_back(quoted + " has " + code + ", which its font lacks");
                }
            // An English text that has a translation: a lookup missed, or a screen did not follow.
            if (game::Tr(item.text) != item.text) misfits.push_back(quoted + " is left untranslated");
            const frontends::gl::TextFit fit = frontends::gl::FitText(item, font);
            const float layoutSize = fit.size / uiScale;
            if (std::getenv("WOBBLY_LAYOUT_DUMP"))
                std::printf("%.2f %5.1f %s\n", fit.shrink, layoutSize, item.text.c_str());
            if (fit.shrink < 1.0f && (fit.shrink < kLeastShrink || layoutSize < kLeastLayoutSize))
                misfits.push_back(quoted + " is squeezed to " + std::to_string(int(std::lround(fit.shrink * 100))) +
                                  "% (" + std::to_string(int(layoutSize)) + " layout units) to fit its box of " +
                                  std::to_string(int(item.rect.width)) + " x " + std::to_string(int(item.rect.height)));
            const engine::Rect& r = item.rect;
            if (r.x < -1.0f || r.y < -1.0f || r.x + r.width > float(shape.width) + 1.0f ||
                r.y + r.height > float(shape.height) + 1.0f)
                misfits.push_back(quoted + " has its box off the screen");
        }
        return misfits;
    }
};

TEST_P(TextFits, OnEveryScreenInEveryLanguage) {
    for (const game::Language& spoken : game::Languages()) {
        const std::string language(spoken.code);
        Font font;
        std::string error;
        ASSERT_TRUE(frontends::gl::LoadUiFonts(font, WOBBLY_ASSETS_DIR, error)) << error;
        ASSERT_TRUE(frontends::gl::AddScriptFace(font, language, WOBBLY_ASSETS_DIR, error)) << language << ": " << error;
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(screen.name + std::string(" in ") + language);
            std::unique_ptr<GameSession> session = Open(screen, language);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_EQ(game::Localization::Current().language().code, language);
            for (const std::string& misfit : Misfits(*session, font))
                ADD_FAILURE() << screen.name << " in " << language << " at " << GetParam().name << ": " << misfit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextFits, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
