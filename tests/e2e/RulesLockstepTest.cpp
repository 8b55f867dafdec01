// The animated board and the rules value side by side: thousands of seeded turns through the
// real scene, each one also played on the value with the same random draws, and after every
// turn both hold the same board, score and outcome. Rounds that end are started again, so the
// reset's fresh board and a win's gold board are compared as well.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/GameManager.h"
#include "game/rules/Board.h"
#include "game/rules/ConfiguredRules.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

using frontends::headless::GameSession;
using game::rules::Board;
using game::rules::Cell;
using game::rules::Gravity;
using game::rules::Outcome;

constexpr int kTurns = 4000;

struct LockstepBoard {
    const char* name;
    Gravity gravity;
    int gridSize;
    // A 3 x 3 board is too small to reach a 10.
    bool winnable;
};

inline void PrintTo(const LockstepBoard& b, std::ostream* os) { *os << b.name; }

std::string Describe(const game::Grid& grid, const Board& model) {
    std::ostringstream out;
    const int n = model.size();
    out << "scene / rules, top row first (. empty):\n";
    for (int r = n - 1; r >= 0; --r) {
        for (int c = 0; c < n; ++c) {
            const game::Tile& t = *grid.Tiles()[c][r];
            out << (t.IsTileEmpty() ? std::string(".") : std::to_string(t.TileValue())) << ' ';
        }
        out << "   ";
        for (int c = 0; c < n; ++c)
            out << (model.empty(Cell{c, r}) ? std::string(".") : std::to_string(model.value(Cell{c, r}))) << ' ';
        out << '\n';
    }
    out << "score " << grid.score() << " / " << model.score();
    return out.str();
}

bool SameBoard(const game::Grid& grid, const Board& model) {
    const int n = model.size();
    if (static_cast<int>(grid.Tiles().size()) != n) return false;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const game::Tile& t = *grid.Tiles()[c][r];
            if (t.IsTileEmpty() != model.empty(Cell{c, r}) || t.TileValue() != model.value(Cell{c, r})) return false;
        }
    return grid.score() == model.score();
}

Outcome SceneOutcome(const GameSession& s) {
    switch (s.parts().gameManager->GameState()) {
        case game::GameState::GameOverWin:
            return Outcome::Won;
        case game::GameState::GameOverLose:
            return Outcome::Lost;
        default:
            return Outcome::Playing;
    }
}

// The player's own guesses at new blocks, apart from the game's draws.
struct GuessDraw {
    std::mt19937& generator;
    int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(generator); }
};

// A player who looks one refill ahead, so that rounds are won as well as lost: a win at once,
// else the tap that leaves the most blocks to tap after a guessed refill; only among the tiles
// in sight (a block that taller ones in front hide cannot be tapped).
template <class InSight>
Cell LookAhead(const Board& model, Gravity gravity, std::mt19937& generator, InSight inSight) {
    GuessDraw guess{generator};
    Cell best{-1, -1};
    int bestScore = -1;
    for (int c = 0; c < model.size(); ++c)
        for (int r = 0; r < model.size(); ++r) {
            if (!model.IsMergable(Cell{c, r}) || !inSight(c, r)) continue;
            Board next = model;
            const game::rules::TurnResult t = next.Turn(Cell{c, r}, gravity, guess);
            if (t.outcome == Outcome::Won) return Cell{c, r};
            const int score = t.outcome == Outcome::Lost ? 0 : next.CountMergable() + 1;
            if (score > bestScore) {
                bestScore = score;
                best = Cell{c, r};
            }
        }
    return best;
}

class RulesLockstepTest : public CliTest, public ::testing::WithParamInterface<LockstepBoard> {
protected:
    void SetUp() override {
        CliTest::SetUp();
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(20261224u + static_cast<unsigned>(GetParam().gridSize));
    }

    // The reset after a click: an empty board refilled with the draws the scene is about to
    // make, the score kept after a win and dropped after a loss.
    static void StartRound(GameSession& s, const char* button, Board& model, Gravity gravity, Outcome last) {
        engine::Random draws = engine::Random::Shared();
        ASSERT_EQ(s.Click(button), "");
        model.Clear();
        model.setSpawnGold(false);
        if (last == Outcome::Lost) model.setScore(0);
        model.Refill(gravity, draws);
        Settle(s);
    }
};

TEST_P(RulesLockstepTest, EverySeededTurnLeavesTheSceneAndTheRulesValueAlike) {
    const LockstepBoard& p = GetParam();
    game::MainSceneSettings settings;
    settings.useTwoSidedGravity = p.gravity == Gravity::TwoSided;
    settings.gridSize = p.gridSize;
    // The scene fills its first board as it starts, before the start button.
    engine::Random firstDraws = engine::Random::Shared();
    GameSession session(1.0 / 60.0, 1080, 1920, settings);
    const game::Grid& grid = *session.parts().grid;
    std::mt19937 player(7u + static_cast<unsigned>(p.gridSize));
    auto roll = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(player); };

    Board model = game::rules::ConfiguredBoard(p.gridSize);
    model.Refill(p.gravity, firstDraws);
    Settle(session);
    ASSERT_EQ(session.Click("start"), "");
    Settle(session);
    ASSERT_TRUE(SameBoard(grid, model)) << "the first board\n" << Describe(grid, model);

    int rounds = 0, wins = 0, merges = 0;
    for (int turn = 1; turn <= kTurns; ++turn) {
        // Mostly a thoughtful tap; now and then any tile, which may merge nothing.
        Cell tap{roll(p.gridSize), roll(p.gridSize)};
        if (roll(10) != 0) {
            const Cell chosen =
                LookAhead(model, p.gravity, player, [&session](int c, int r) { return session.TileInSight(c, r); });
            if (chosen.column >= 0) tap = chosen;
        }
        // A block that taller blocks in front hide cannot be tapped: such a random tap is skipped.
        if (!session.TileInSight(tap.column, tap.row)) continue;
        engine::Random draws = engine::Random::Shared();
        const game::rules::TurnResult expected = model.Turn(tap, p.gravity, draws);
        ASSERT_EQ(session.Tap(tap.column, tap.row), "");
        Settle(session);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SameBoard(grid, model)) << "turn " << turn << ", tap " << tap.column << "," << tap.row << "\n"
                                            << Describe(grid, model);
        ASSERT_EQ(SceneOutcome(session), expected.outcome)
            << "turn " << turn << ", tap " << tap.column << "," << tap.row << (expected.merge.merged ? "" : " (no merge)")
            << "\n" << Describe(grid, model);
        if (expected.merge.merged) ++merges;
        if (expected.outcome == Outcome::Playing) continue;
        ++rounds;
        if (expected.outcome == Outcome::Won) ++wins;
        // A fresh board without a pair loses at once, and the next one follows.
        for (Outcome last = expected.outcome; last != Outcome::Playing;) {
            StartRound(session, "next", model, p.gravity, last);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(SameBoard(grid, model)) << "the board after round " << rounds << "\n" << Describe(grid, model);
            last = model.HasMerge() ? Outcome::Playing : Outcome::Lost;
            ASSERT_EQ(SceneOutcome(session), last) << "the board after round " << rounds;
        }
    }
    EXPECT_GT(merges, kTurns / 2);
    EXPECT_GT(rounds, 3) << "rounds must end and start again";
    if (p.winnable) {
        EXPECT_GT(wins, 0) << "and some must be won";
    }
    RecordProperty("rounds", rounds);
    RecordProperty("wins", wins);
}

INSTANTIATE_TEST_SUITE_P(Boards, RulesLockstepTest,
                         ::testing::Values(LockstepBoard{"Column5", Gravity::Column, 5, true},
                                           LockstepBoard{"TwoSided5", Gravity::TwoSided, 5, true},
                                           LockstepBoard{"Column3", Gravity::Column, 3, false},
                                           LockstepBoard{"TwoSided3", Gravity::TwoSided, 3, false}),
                         [](const ::testing::TestParamInfo<LockstepBoard>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
