// Taps where the player sees a block, through the real scene's camera at the screen shapes of
// phones, tablets and desktop windows: on every value's top face and front face a press asks
// for that block's own tile, and a press between two blocks asks for one of them or none.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

using engine::IVec2;
using engine::Vec2;
using engine::Vec3;

struct ScreenShape {
    const char* name;
    int width, height;
};

inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

constexpr int kSize = 5;

// Values rising away from the player, two steps a row, so that every front face shows above
// the block before it; all of 1 to 10 appear, and one pair of 2s keeps the round going.
Layout Staircase() {
    Layout b(kSize, std::vector<int>(kSize));
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) b[c][r] = 1 + 2 * r + c % 2;
    b[4][0] = 2;
    return b;
}

struct Probe {
    Vec3 at;
    IVec2 tile;
    // For a press between two blocks: the other tile that may answer. None answering is allowed
    // there too; no third tile ever is.
    std::optional<IVec2> neighbour;
    std::string what;
};

struct Tally {
    int run = 0, passed = 0, offScreen = 0, underUi = 0;
};

class TapTable : public CliTest, public ::testing::WithParamInterface<ScreenShape> {
public:
    void Heard(game::Tile* tile) { heard.push_back(tile ? tile->TileIndex() : IVec2{-1, -1}); }

protected:
    // The game on this board, started and at rest; the board stops listening to merge requests,
    // so that what the taps ask for can be read while every block stays where it is.
    std::unique_ptr<frontends::headless::GameSession> Start(const Layout& board) {
        std::filesystem::remove_all(data);
        WriteSaved(board, 0);
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(3);
        auto session = std::make_unique<frontends::headless::GameSession>(1.0 / 60.0, GetParam().width,
                                                                          GetParam().height, game::MainSceneSettings{});
        Settle(*session);
        EXPECT_EQ(session->Click("start"), "");
        Settle(*session);
        session->parts().grid->SetEnabled(false);
        return session;
    }

    static const game::Tile& TileAt(frontends::headless::GameSession& s, IVec2 cell) {
        return *s.parts().grid->TileAt(cell.x, cell.y);
    }
    static float Top(frontends::headless::GameSession& s, IVec2 cell) {
        return TileAt(s, cell).GetBlock()->BodyTop();
    }

    std::vector<Probe> Probes(frontends::headless::GameSession& s, bool frontFacesBehindRowZero) {
        std::vector<Probe> probes;
        const float half = game::Block::kBodyHalfWidth;
        const float in = 0.25f;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) {
                const IVec2 cell{c, r};
                const Vec3 at = TileAt(s, cell).TilePosition();
                const float top = Top(s, cell);
                const std::string name = std::to_string(c) + "," + std::to_string(r);
                for (Vec3 d : {Vec3(0, 0, 0), Vec3(-in, 0, 0), Vec3(in, 0, 0), Vec3(0, 0, -in), Vec3(0, 0, in)})
                    probes.push_back({at + Vec3(0, top, 0) + d, cell, std::nullopt, "top face of " + name});
                if (r == 0 || frontFacesBehindRowZero) {
                    // The part of the front face that shows above the block in front of it.
                    const float below = r == 0 ? 0.0f : Top(s, {c, r - 1});
                    const float y = (top + below) * 0.5f;
                    for (float x : {0.0f, -in, in})
                        probes.push_back({at + Vec3(x, y, -half), cell, std::nullopt, "front face of " + name});
                }
                for (IVec2 step : {IVec2{1, 0}, IVec2{0, 1}}) {
                    const IVec2 other = cell + step;
                    if (other.x >= kSize || other.y >= kSize) continue;
                    const Vec3 otherBase = TileAt(s, other).TilePosition();
                    const Vec3 mid = (at + otherBase) * 0.5f + Vec3(0, (top + Top(s, other)) * 0.5f, 0);
                    probes.push_back({mid, cell, other, "gap between " + name + " and its neighbour"});
                    if (step.x == 1 && r == 0) {
                        const float low = std::min(top, Top(s, other)) * 0.5f;
                        probes.push_back({(at + otherBase) * 0.5f + Vec3(0, low, -half), cell, other,
                                          "front gap between " + name + " and its neighbour"});
                    }
                }
            }
        return probes;
    }

    // A finger down and up at the screen point; what the press asked for.
    std::vector<IVec2> Press(frontends::headless::GameSession& s, Vec2 point) {
        heard.clear();
        s.scene().input().SetPointer(true, point);
        s.Frame();
        s.scene().input().SetPointer(false, point);
        s.Frame();
        return heard;
    }

    void RunBoard(const Layout& board, bool frontFacesBehindRowZero, Tally& tally) {
        auto session = Start(board);
        ASSERT_FALSE(HasFatalFailure());
        // The scene's own event table: heard from this session on.
        const auto handler = game::Bind(this, &TapTable::Heard);
        game::Messenger<game::Tile*>::AddListener(game::Message::OnBlocksMerge, handler);
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) ASSERT_EQ(TileAt(*session, {c, r}).TileValue(), board[c][r]);
        const engine::Camera& camera = *session->parts().camera;
        const engine::UIEventSystem& events = *session->parts().eventSystem;
        for (const Probe& p : Probes(*session, frontFacesBehindRowZero)) {
            const Vec2 point(camera.WorldToScreenPoint(p.at));
            if (point.x < 0 || point.y < 0 || point.x >= GetParam().width || point.y >= GetParam().height) {
                ++tally.offScreen;
                continue;
            }
            // A press on the HUD is the HUD's.
            if (events.RaycastTop(point)) {
                ++tally.underUi;
                continue;
            }
            ++tally.run;
            const std::vector<IVec2> asked = Press(*session, point);
            const bool ok = p.neighbour ? asked.empty() || (asked.size() == 1 && (asked[0] == p.tile || asked[0] == *p.neighbour))
                                        : asked.size() == 1 && asked[0] == p.tile;
            if (ok) {
                ++tally.passed;
                continue;
            }
            ADD_FAILURE() << p.what << " (value " << board[p.tile.x][p.tile.y] << ") at " << point.x << "," << point.y
                          << " asked for " << (asked.empty() ? std::string("nothing")
                                                             : std::to_string(asked[0].x) + "," + std::to_string(asked[0].y));
        }
        game::Messenger<game::Tile*>::RemoveListener(game::Message::OnBlocksMerge, handler);
    }

    std::vector<IVec2> heard;
};

TEST_P(TapTable, EveryValueIsHitWhereItShows) {
    Tally tally;
    for (int value = 1; value <= 10; ++value) {
        SCOPED_TRACE("every block a " + std::to_string(value));
        // All heights equal: every top face in sight.
        RunBoard(Uniform(value, kSize), false, tally);
    }
    {
        SCOPED_TRACE("a staircase of 1 to 10");
        RunBoard(Staircase(), true, tally);
    }
    std::printf("tap table %s: %d cases run, %d passed, %d off screen, %d under the HUD\n", GetParam().name, tally.run,
                tally.passed, tally.offScreen, tally.underUi);
    RecordProperty("cases", tally.run);
    RecordProperty("passed", tally.passed);
    RecordProperty("offScreen", tally.offScreen);
    RecordProperty("underUi", tally.underUi);
    EXPECT_GT(tally.run, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, TapTable,
                         ::testing::Values(ScreenShape{"phone_9x19_5", 1170, 2532}, ScreenShape{"phone_9x16", 1080, 1920},
                                           ScreenShape{"tablet_4x3", 1536, 2048},
                                           ScreenShape{"desktop_landscape", 1280, 720}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace e2e
