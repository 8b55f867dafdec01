// The start screen, the HUD, the settings and a result screen in every language, at a phone's
// shape and held sideways, in the real program; the pictures are kept for people to look at.
// Each language's captions are drawn (ink where the caption stands) and differ from English's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/locale/Language.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using visual::Picture;

constexpr int kSize = 5;

struct Shape {
    const char* name;
    int width, height;
};

// A board with no merge but the pair of 9s at (1, 2) and (2, 2): a tap on (2, 2) wins.
int Value(int c, int r) { return (r == 2 && (c == 1 || c == 2)) ? 9 : 5 + (c + 2 * r) % 4; }

class VisualLanguages : public ::testing::TestWithParam<Shape> {
protected:
    std::filesystem::path Folder(const std::string& name, const std::string& language) {
        const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / ("language-data-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::PlayerProgress progress;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) progress.tiles.emplace_back(Vec3(0.0f), false, Value(c, r), engine::IVec2(c, r));
        progress.currentScore = 2845;
        progress.bestScore = 12500;
        progress.Level = 5;
        progress.score = 345;
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
        // The player's choice in the settings (kept in lower case): the machine's own language
        // never enters.
        std::string stored = language;
        std::transform(stored.begin(), stored.end(), stored.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        std::ofstream(folder / engine::PreferenceStore::kFileName) << "{\"settings.language\": \"" << stored << "\"}";
        return folder;
    }
    // Where the buttons and the pair lie: the same scene headless at the picture's size.
    void Place() {
        const Shape shape = GetParam();
        game::PrepareGame(WOBBLY_ASSETS_DIR, Folder(std::string("headless-") + shape.name, "en"));
        scene_.display().SetSize(shape.width, shape.height);
        parts_ = game::BuildMainScene(scene_, game::MainSceneSettings{});
        for (int i = 0; i < 30; ++i) scene_.Step(1.0 / 60.0);
        start_ = RectOf("TapToStart");
        gear_ = RectOf(game::screen_text::kSettingsButtonName).center();
        const Vec3 at = parts_.grid->Tiles()[2][2]->TilePosition();
        pair_ = Vec2(parts_.camera->WorldToScreenPoint(at + Vec3(0.0f, game::Block::TopForValue(9) - 0.02f, 0.0f)));
    }
    engine::Rect RectOf(const std::string& object) {
        engine::GameObject* found = scene_.Find(object);
        EXPECT_NE(found, nullptr) << object;
        return found ? found->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }

    engine::Scene scene_;
    game::MainSceneParts parts_;
    engine::Rect start_;
    Vec2 gear_{0.0f}, pair_{0.0f};
};

// The light pixels inside a rectangle, one flag each: where a caption's letters are.
std::vector<bool> Ink(const Picture& picture, const engine::Rect& r) {
    std::vector<bool> ink;
    for (float y = r.y; y < r.y + r.height; y += 1.0f)
        for (float x = r.x; x < r.x + r.width; x += 1.0f) {
            const engine::Color p = picture.Around({x, y}, 0);
            ink.push_back(p.r > 0.85f && p.g > 0.85f && p.b > 0.85f);
        }
    return ink;
}

TEST_P(VisualLanguages, TheScreensInEveryLanguage) {
    const Shape shape = GetParam();
    Place();
    struct Screen {
        const char* name;
        int frames;
        std::string presses;
    };
    const Screen screens[] = {
        {"start", 60, ""},
        {"hud", 120, visual::PressAt(start_.center(), 30, 6)},
        {"settings", 150, visual::PressAt(start_.center(), 30, 6) + " " + visual::PressAt(gear_, 90, 6)},
        {"result", 420, visual::PressAt(start_.center(), 30, 6) + " " + visual::PressAt(pair_, 90, 4)},
    };
    std::vector<bool> english;
    for (const game::Language& language : game::Languages()) {
        const std::string code(language.code);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(code + " " + screen.name);
            const std::string name = "language-" + code + "-" + screen.name + "-" + shape.name;
            const std::optional<Picture> picture = visual::Screenshot(
                name, screen.frames,
                "--size " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --data '" +
                    Folder(name, code).string() + "' " + screen.presses);
            ASSERT_TRUE(picture.has_value()) << "the program did not render";
            if (std::string(screen.name) != "start") continue;
            // The start button's caption: drawn in every language, and translated.
            const std::vector<bool> ink = Ink(*picture, start_);
            EXPECT_GT(std::count(ink.begin(), ink.end(), true), 100) << "no caption on the start button";
            if (code == "en") english = ink;
            else EXPECT_NE(ink, english) << "the caption reads as in English";
        }
    }
}

constexpr Shape kShapes[] = {{"phone", 390, 844}, {"landscape", 844, 390}};
INSTANTIATE_TEST_SUITE_P(Shapes, VisualLanguages, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
