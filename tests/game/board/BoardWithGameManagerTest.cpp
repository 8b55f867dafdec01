// The board with the real game manager: the start fills the board, a loss ends the round, and
// the round's edges (a quick next, a pause on the loss screen) keep the record right.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/board/BoardFixture.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/gui/GUIManager.h"
#include "game/scene/ScreenTemplates.h"

namespace game::testing {
namespace {

const Layout kDeadBoard{{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

class BoardWithGameManagerTest : public BoardFixture {
protected:
    void SetUp() override {
        // The shipped configuration for the screens; the board keeps the tests' own tuning.
        env = std::make_unique<flowtest::GameEnvironment>("board");
        GameplayConfiguration::SetInstance(TestGameplay());
        RegisterScreenTemplates(scene);
        Build();
        scene.CreateObject("GUIManager").AddComponent<GUIManager>();
        gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    }
    PlayerProgress Saved() { return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(); }
    bool Full() {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (tile(c, r).IsTileEmpty()) return false;
        return true;
    }

    std::unique_ptr<flowtest::GameEnvironment> env;
    GameManager* gm = nullptr;
};

TEST_F(BoardWithGameManagerTest, FirstStartFillsTheBoardAndALossEndsTheRound) {
    scene.Step(dt);
    EXPECT_EQ(gm->GameState(), GameState::PreGameplay);
    EXPECT_TRUE(grid().isGridBlocked()) << "taps wait for the first refill";
    Settle();
    EXPECT_TRUE(Full());
    EXPECT_FALSE(grid().isGridBlocked());
    EXPECT_EQ(gm->GameState(), GameState::Gameplay);

    gm->Progress.currentScore = 320;
    gm->Progress.tiles = SavedBoard(kDeadBoard);
    Messenger<>::Broadcast(Message::OnGridReset);
    // The lost board first shows why it lost; the loss screen follows.
    EXPECT_TRUE(gm->lossNoteShown());
    EXPECT_EQ(gm->GameState(), GameState::Gameplay);

    // A pause under the note, before the half second is over, saves no board and score 0.
    scene.Step(dt);
    gm->OnApplicationPause(true);
    const PlayerProgress saved = Saved();
    EXPECT_TRUE(saved.tiles.empty());
    EXPECT_EQ(saved.currentScore, 0);

    for (double shown = dt; shown < GameManager::kLossNoteSeconds - dt; shown += dt) scene.Step(dt);
    EXPECT_TRUE(gm->lossNoteShown());
    scene.Step(dt);
    scene.Step(dt);
    EXPECT_FALSE(gm->lossNoteShown());
    EXPECT_EQ(gm->GameState(), GameState::GameOverLose);

    // Next at once: the new round starts at 0 on a fresh board.
    gm->StartLevel();
    EXPECT_EQ(grid().score(), 0);
    Settle();
    EXPECT_EQ(gm->GameState(), GameState::Gameplay);
    EXPECT_TRUE(Full());
    EXPECT_NE(Values(), kDeadBoard);
    EXPECT_EQ(gm->Progress.currentScore, 0);
}

TEST_F(BoardWithGameManagerTest, PauseDuringPlayWritesTheBoardThatComesBackAfterARestart) {
    Settle();
    const Layout board = Values();
    gm->OnApplicationPause(true);
    const PlayerProgress saved = Saved();
    ASSERT_EQ(saved.tiles.size(), 25u);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_EQ(saved.tiles[static_cast<std::size_t>(c * 5 + r)].blockValue, board[c][r]);
}

}  // namespace
}  // namespace game::testing
