// A scripted player who taps random tiles at random moments, also in the middle of merges,
// refills, wins and losses, for thousands of turns: the board must stay whole and the pool
// must not keep growing. In-process for speed, and once briefly through the real driver.
#include <algorithm>
#include <random>
#include <string>

#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/Grid.h"
#include "game/rules/Board.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

using frontends::headless::GameSession;

constexpr int kSoakTurns = 6000;
constexpr int kSettleEvery = 25;

struct SoakBoard {
    const char* name;
    bool twoSided;
    int gridSize;
};

inline void PrintTo(const SoakBoard& b, std::ostream* os) { *os << b.name; }

class SoakTest : public CliTest, public ::testing::WithParamInterface<SoakBoard> {
protected:
    void SetUp() override {
        CliTest::SetUp();
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(20261222);
    }

    // After a settle every tile holds a live block with a value, and the links are exactly the
    // equal neighbours.
    static void ExpectWholeBoard(const GameSession& s, int turn) {
        const game::Grid& grid = *s.parts().grid;
        const auto& tiles = grid.Tiles();
        const int n = static_cast<int>(tiles.size());
        int pairs = 0;
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const game::Tile& t = *tiles[c][r];
                ASSERT_FALSE(t.IsTileEmpty()) << "turn " << turn << " tile " << c << "," << r;
                ASSERT_NE(t.GetBlock(), nullptr) << "turn " << turn << " tile " << c << "," << r;
                ASSERT_GE(t.TileValue(), 1);
                ASSERT_LE(t.TileValue(), game::rules::Board::kWinValue);
                if (c + 1 < n && t.TileValue() == tiles[c + 1][r]->TileValue()) ++pairs;
                if (r + 1 < n && t.TileValue() == tiles[c][r + 1]->TileValue()) ++pairs;
            }
        EXPECT_EQ(s.parts().linkManager->connectionCount(), static_cast<std::size_t>(pairs)) << "turn " << turn;
    }
};

TEST_P(SoakTest, RandomTapsAtAnyMomentKeepTheBoardWholeAndThePoolBounded) {
    game::MainSceneSettings settings;
    settings.useTwoSidedGravity = GetParam().twoSided;
    settings.gridSize = GetParam().gridSize;
    const std::size_t tiles = static_cast<std::size_t>(settings.gridSize * settings.gridSize);
    const std::size_t pairs = static_cast<std::size_t>(2 * settings.gridSize * (settings.gridSize - 1));
    GameSession session(1.0 / 60.0, 1080, 1920, settings);
    std::mt19937 player(11u + static_cast<unsigned>(settings.gridSize) * 2u + (settings.useTwoSidedGravity ? 1u : 0u));
    auto roll = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(player); };

    Settle(session);
    ASSERT_EQ(session.Click("start"), "");
    Settle(session);
    engine::ObjectPool& pool = session.scene().System<engine::ObjectPool>();
    const engine::TemplatePtr block = session.parts().grid->blockSpawner->blockTemplate;
    const engine::TemplatePtr link = session.parts().linkManager->linkTemplate;

    std::size_t maxBlocks = 0, maxLinks = 0, maxObjects = 0;
    std::size_t objectsAtQuarter = 0;
    int rounds = 0, merges = 0, quickNexts = 0;
    int lastScore = session.parts().grid->score();
    for (int turn = 1; turn <= kSoakTurns; ++turn) {
        // A tile hidden behind taller blocks cannot be tapped; a finger would pick another.
        const int c = roll(settings.gridSize), r = roll(settings.gridSize);
        if (session.TileInSight(c, r)) {
            ASSERT_EQ(session.Tap(c, r), "");
        }
        for (int f = roll(9); f > 0; --f) session.Frame();
        // Sometimes next is pressed at once, within the loss's half second or the win's wave.
        const game::GameState now = session.parts().gameManager->GameState();
        if ((now == game::GameState::GameOverWin || now == game::GameState::GameOverLose) && roll(2) == 0) {
            ASSERT_EQ(session.Click("next"), "") << "turn " << turn;
            ++quickNexts;
        }
        if (roll(400) == 0) {
            session.Pause(true);
            session.Pause(false);
        }
        if (turn % kSettleEvery != 0) continue;

        Settle(session);
        if (HasFatalFailure()) return;
        ExpectWholeBoard(session, turn);
        if (HasFatalFailure()) return;
        const game::GameState state = session.parts().gameManager->GameState();
        if (session.parts().grid->score() != lastScore) ++merges;
        if (state == game::GameState::GameOverWin || state == game::GameState::GameOverLose) {
            ++rounds;
            ASSERT_EQ(session.Click("next"), "") << "turn " << turn;
            Settle(session);
            ExpectWholeBoard(session, turn);
        } else {
            EXPECT_EQ(state, game::GameState::Gameplay);
            EXPECT_FALSE(session.parts().grid->isGridBlocked()) << "turn " << turn;
        }
        lastScore = session.parts().grid->score();
        maxBlocks = std::max(maxBlocks, pool.liveCount(block));
        maxLinks = std::max(maxLinks, pool.liveCount(link));
        maxObjects = std::max(maxObjects, session.scene().objectCount());
        if (turn == kSoakTurns / 4) objectsAtQuarter = maxObjects;
    }
    EXPECT_GT(merges, 10) << "the player must actually have played";
    EXPECT_GT(rounds + quickNexts, 0) << "and ended some rounds";
    // A board holds a block per tile and a link per pair of neighbours at most; a merge keeps its
    // departing blocks and sliding links a little longer, and a reset's destroyed blocks are
    // forgotten by the pool.
    EXPECT_LE(maxBlocks, 2u * tiles) << "blocks pooled " << pool.pooledCount(block);
    EXPECT_LE(maxLinks, 2u * pairs) << "links pooled " << pool.pooledCount(link);
    EXPECT_LE(pool.pooledCount(block), pool.liveCount(block));
    // No leak of scene objects either: the last three quarters add nothing to the high mark.
    EXPECT_LE(maxObjects, objectsAtQuarter + tiles) << "objects keep piling up";
    RecordProperty("rounds", rounds);
}

// The small board loses often, so rounds end and start again hundreds of times.
INSTANTIATE_TEST_SUITE_P(Boards, SoakTest,
                         ::testing::Values(SoakBoard{"Column5", false, 5}, SoakBoard{"TwoSided5", true, 5},
                                           SoakBoard{"Column3", false, 3}, SoakBoard{"TwoSided3", true, 3}),
                         [](const ::testing::TestParamInfo<SoakBoard>& p) { return std::string(p.param.name); });

// The same player, briefly, through the program: taps into running turns never break it.
TEST_F(CliTest, SoakThroughTheDriver) {
    std::mt19937 player(5);
    std::string script = "settle\nclick start\nsettle\n";
    for (int turn = 0; turn < 1000; ++turn) {
        script += "tap " + std::to_string(player() % 5) + " " + std::to_string(player() % 5) + "\n";
        script += "frames " + std::to_string(player() % 9) + "\n";
    }
    script += "settle\nstate\n";
    const CliRun run = Run(script, {"--seed", "77"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_TRUE(Full(run.states[0]));
    EXPECT_GT(run.states[0]["score"].get<int>() + run.states[0]["levelScore"].get<int>(), 0);
}

}  // namespace
}  // namespace e2e
