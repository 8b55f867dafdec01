// Blocks behind taller ones: on boards built to hide them and on every screen shape of the tap
// table, each block keeps a patch in sight as wide as a finger, and a press there merges it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIEventSystem.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Grid.h"
#include "game/board/InputManager.h"
#include "game/board/TapAim.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/scene/MainScene.h"
#include "game/scene/ScreenTemplates.h"

namespace e2e {
namespace {

using engine::IVec2;
using engine::Vec2;

constexpr int kSize = 5;

struct ScreenShape {
    const char* name;
    int width, height;
};

inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

struct HidingBoard {
    const char* name;
    Layout board;
};

Layout Filled(int (*value)(int c, int r)) {
    Layout b(kSize, std::vector<int>(kSize));
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) b[c][r] = value(c, r);
    return b;
}

// Boards where a tall block stands right in front of a low one, or the heights climb or fall
// away from the player. Each keeps a pair of equals, so that the round goes on.
std::vector<HidingBoard> HidingBoards() {
    return {
        {"a 9 in front of a 1 (as played)", {{5, 7, 6, 8, 5}, {9, 1, 8, 5, 7}, {7, 1, 6, 8, 6}, {5, 7, 6, 8, 5}, {7, 5, 8, 6, 7}}},
        {"rows of 10 and 1", Filled([](int, int r) { return r % 2 == 0 ? 10 : 1; })},
        {"rows of 1 and 10", Filled([](int, int r) { return r % 2 == 0 ? 1 : 10; })},
        {"a chequer of 10 and 1 with a pair", Filled([](int c, int r) { return c == 0 && r == 1 ? 10 : (c + r) % 2 == 0 ? 10 : 1; })},
        {"heights rising away", Filled([](int c, int r) { return c == 4 && r == 0 ? 2 : std::min(10, 1 + 2 * r + c % 2); })},
        {"heights falling away", Filled([](int c, int r) { return c == 4 && r == 0 ? 9 : std::max(1, 10 - 2 * r - c % 2); })},
        {"a 10 in front of each 1 to 9", Filled([](int c, int r) { return r % 2 == 0 ? 10 : 1 + (c + 5 * (r / 2)) % 9; })},
    };
}

class HiddenBlock : public CliTest, public ::testing::WithParamInterface<ScreenShape> {
public:
    void Heard(game::Tile* tile) { heard.push_back(tile ? tile->TileIndex() : IVec2{-1, -1}); }

protected:
    std::unique_ptr<frontends::headless::GameSession> Start(const Layout& board) {
        std::filesystem::remove_all(data);
        WriteSaved(board, 0);
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(3);
        auto session = std::make_unique<frontends::headless::GameSession>(1.0 / 60.0, GetParam().width,
                                                                          GetParam().height, game::MainSceneSettings{});
        Settle(*session);
        EXPECT_EQ(session->Click("start"), "") << session->StateJson();
        Settle(*session);
        // Presses are heard, not played: every block stays where it is for the next one.
        session->parts().grid->SetEnabled(false);
        return session;
    }

    std::vector<IVec2> Press(frontends::headless::GameSession& s, Vec2 point) {
        heard.clear();
        s.scene().input().SetPointer(true, point);
        s.Frame();
        s.scene().input().SetPointer(false, point);
        s.Frame();
        return heard;
    }

    std::vector<IVec2> heard;
};

// A finger's width, 48 dp: the height of a button, which the layouts keep at 48 dp.
float FingerPixels(const engine::Display& display) {
    return game::kButtonHeight *
           engine::CanvasScaler::ScaleFactorFor(display, game::kReferenceLayout, game::kMinimumDpPerUnit);
}

TEST_P(HiddenBlock, EveryBlockShowsAFingerWidePatchThatMergesIt) {
    for (const HidingBoard& b : HidingBoards()) {
        SCOPED_TRACE(b.name);
        auto session = Start(b.board);
        ASSERT_FALSE(HasFatalFailure());
        const auto handler = game::Bind(this, &HiddenBlock::Heard);
        game::Messenger<game::Tile*>::AddListener(game::Message::OnBlocksMerge, handler);
        const engine::Camera& camera = *session->parts().camera;
        const engine::UIEventSystem& events = *session->parts().eventSystem;
        const game::Grid& grid = *session->parts().grid;
        const engine::LayerMask mask = game::TapMask(session->scene());
        // A blocks' drawn width is the most a patch can span; where blocks are drawn narrower than
        // a finger (a wide window), the patch spans most of the block instead.
        const Vec2 left = Vec2(camera.WorldToScreenPoint(grid.TileAt(0, 0)->TilePosition()));
        const Vec2 right = Vec2(camera.WorldToScreenPoint(grid.TileAt(kSize - 1, 0)->TilePosition()));
        const float blockWidth = (right.x - left.x) / static_cast<float>(kSize - 1) * 0.8f;
        const float width = std::min(FingerPixels(session->scene().display()), blockWidth * 0.8f);
        const float height = width * 0.3f;
        // What a press asks for, on a grid of points a sixth of the patch apart.
        const float step = width / 6.0f;
        const int columns = static_cast<int>(static_cast<float>(GetParam().width) / step);
        const int rows = static_cast<int>(static_cast<float>(GetParam().height) / step);
        std::vector<std::vector<IVec2>> hit(static_cast<std::size_t>(rows), std::vector<IVec2>(static_cast<std::size_t>(columns), IVec2{-1, -1}));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const Vec2 p((static_cast<float>(x) + 0.5f) * step, (static_cast<float>(y) + 0.5f) * step);
                if (events.RaycastTop(p)) continue;
                if (const game::Tile* t = game::InputManager::TileUnder(session->scene(), camera, p, mask))
                    hit[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = t->TileIndex();
            }
        const int across = 7, down = static_cast<int>(height / step) + 1;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) {
                const IVec2 cell{c, r};
                // The tallest run of rows in which `across` points side by side all ask for the cell.
                int best = 0;
                Vec2 centre{};
                for (int x = 0; x + across <= columns; ++x) {
                    int run = 0;
                    for (int y = 0; y < rows; ++y) {
                        bool all = true;
                        for (int i = 0; i < across && all; ++i) all = hit[static_cast<std::size_t>(y)][static_cast<std::size_t>(x + i)] == cell;
                        run = all ? run + 1 : 0;
                        if (run > best) {
                            best = run;
                            centre = Vec2((static_cast<float>(x) + across * 0.5f) * step,
                                          (static_cast<float>(y - run + 1) + static_cast<float>(run) * 0.5f) * step);
                        }
                    }
                }
                EXPECT_GE(best, down) << "block " << c << "," << r << " (value " << b.board[c][r] << ") shows "
                                      << best * step << " px of a " << width << " x " << height << " px patch";
                if (best < down) continue;
                const std::vector<IVec2> asked = Press(*session, centre);
                EXPECT_TRUE(asked.size() == 1 && asked[0] == cell) << "a press on the patch of " << c << "," << r;
            }
        game::Messenger<game::Tile*>::RemoveListener(game::Message::OnBlocksMerge, handler);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HiddenBlock,
                         ::testing::Values(ScreenShape{"phone_9x19_5", 1170, 2532}, ScreenShape{"phone_9x16", 1080, 1920},
                                           ScreenShape{"tablet_4x3", 1536, 2048},
                                           ScreenShape{"desktop_landscape", 1280, 720}),
                         [](const auto& shape) { return std::string(shape.param.name); });

// The board a player met: the 1 behind the 9 took 27 taps and merged nothing.
class HiddenBlockDriver : public CliTest {};

TEST_F(HiddenBlockDriver, TheOneBehindTheNineMerges) {
    WriteSaved({{5, 7, 6, 8, 5}, {9, 1, 8, 5, 7}, {7, 1, 6, 8, 6}, {5, 7, 6, 8, 5}, {7, 5, 8, 6, 7}}, 100);
    const CliRun run = Run(std::string(kPlaying) + "tap 1 1\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.states.empty());
    EXPECT_GT(run.states.back()["score"].get<int>(), 100);
}

}  // namespace
}  // namespace e2e
