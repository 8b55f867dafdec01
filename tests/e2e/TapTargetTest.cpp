// Every tile of the board, tapped through the driver's camera where its block shows, is the
// tile that the merge request names: also behind tall blocks and on other screen shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/gui/GUIManager.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

struct MergeRequests {
    void Heard(game::Tile* tile) { tiles.push_back(tile ? tile->TileIndex() : engine::IVec2{-1, -1}); }
    std::vector<engine::IVec2> tiles;
};

struct Shape {
    int width, height, gridSize;
    bool gold = false;  // after a win, every block at its full height
};

inline void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " board " << s.gridSize << (s.gold ? " gold" : "");
}

class TapTargetTest : public CliTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TapTargetTest, EveryTileIsHitWhereItAppears) {
    if (GetParam().gold) WriteSaved(Uniform(9), 0);
    game::PrepareGame(WOBBLY_ASSETS_DIR, data);
    engine::Random::Shared().Seed(3);
    game::MainSceneSettings settings;
    settings.gridSize = GetParam().gridSize;
    frontends::headless::GameSession session(1.0 / 60.0, GetParam().width, GetParam().height, settings);
    MergeRequests heard;
    const auto handler = game::Bind(&heard, &MergeRequests::Heard);
    game::Messenger<game::Tile*>::AddListener(game::Message::OnBlocksMerge, handler);
    ASSERT_NO_FATAL_FAILURE(Settle(session));
    ASSERT_EQ(session.Click("start"), "");
    if (GetParam().gold) {
        ASSERT_EQ(session.Tap(2, 2), "");
        while (session.Busy() && session.gameTime() < 3.0) session.Frame();
        for (const auto& column : session.parts().grid->Tiles())
            for (const game::Tile* t : column) ASSERT_EQ(t->TileValue(), 10);
    }
    const int n = settings.gridSize;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            heard.tiles.clear();
            // The win screen arrives meanwhile and rightly keeps presses from the board; these
            // taps are about the colliders under it, so it goes (it stops taking presses at once).
            session.parts().guiManager->RemoveGUIScreen(game::GUIScreenType::GameoverWin);
            ASSERT_EQ(session.Tap(c, r), "");
            ASSERT_EQ(heard.tiles.size(), 1u) << "tile " << c << "," << r;
            EXPECT_EQ(heard.tiles[0], (engine::IVec2{c, r}));
            // At rest again: while blocks fly, a tile can be out of sight behind them.
            ASSERT_NO_FATAL_FAILURE(Settle(session));
        }
    game::Messenger<game::Tile*>::RemoveListener(game::Message::OnBlocksMerge, handler);
}

INSTANTIATE_TEST_SUITE_P(Table, TapTargetTest,
                         ::testing::Values(Shape{1080, 1920, 5}, Shape{720, 1280, 5}, Shape{1125, 2436, 5},
                                           Shape{1920, 1080, 5}, Shape{1080, 1920, 8}, Shape{1080, 1920, 5, true}));

}  // namespace
}  // namespace e2e
