// The animated board shows the game's board value: thousands of seeded turns through the real
// scene at several frame steps, and after every settled turn each tile's emptiness, each
// block's value and place, the shown score and the round's end are those of the value. Rounds
// that end are started again, so the reset's fresh board and a win's gold board are checked too.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "e2e/CliHarness.h"
#include "e2e/SessionHarness.h"
#include "engine/core/Random.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/GameManager.h"
#include "game/rules/Board.h"
#include "game/scene/MainScene.h"

namespace e2e {
namespace {

using frontends::headless::GameSession;
using game::rules::Board;
using game::rules::Cell;
using game::rules::Gravity;
using game::rules::Outcome;

constexpr int kTurns = 3000;

struct ShownBoard {
    const char* name;
    Gravity gravity;
    int gridSize;
    // A 3 x 3 board is too small to reach a 10.
    bool winnable;
};

inline void PrintTo(const ShownBoard& b, std::ostream* os) { *os << b.name; }

// What the player sees, top row first (. for an empty tile), beside the value.
std::string Describe(const game::Grid& grid, const Board& board) {
    std::ostringstream out;
    const int n = board.size();
    out << "view / board, top row first (. empty):\n";
    for (int r = n - 1; r >= 0; --r) {
        for (int c = 0; c < n; ++c) {
            const game::Tile& t = *grid.Tiles()[c][r];
            out << (t.IsTileEmpty() ? std::string(".") : std::to_string(t.TileValue())) << ' ';
        }
        out << "   ";
        for (int c = 0; c < n; ++c)
            out << (board.empty(Cell{c, r}) ? std::string(".") : std::to_string(board.value(Cell{c, r}))) << ' ';
        out << '\n';
    }
    out << "score " << grid.score() << " / " << board.score();
    return out.str();
}

// Every tile as the value has its cell, each block at rest on its own tile, and the score.
::testing::AssertionResult ViewEqualsBoard(const game::Grid& grid, const Board& board) {
    const int n = board.size();
    if (static_cast<int>(grid.Tiles().size()) != n) return ::testing::AssertionFailure() << "another size";
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const game::Tile& t = *grid.Tiles()[c][r];
            const Cell cell{c, r};
            if (t.IsTileEmpty() != board.empty(cell) || t.TileValue() != board.value(cell))
                return ::testing::AssertionFailure() << "tile " << c << "," << r << "\n" << Describe(grid, board);
            const game::Block* b = t.GetBlock();
            if (b && (b->IsMoving() || b->transform().position() != t.TilePosition()))
                return ::testing::AssertionFailure() << "the block of " << c << "," << r << " is not on its tile";
        }
    if (grid.score() != board.score()) return ::testing::AssertionFailure() << Describe(grid, board);
    return ::testing::AssertionSuccess();
}

// The round's end as the value tells it: a 10 wins, a board without a pair loses.
Outcome BoardOutcome(const Board& board) {
    if (Board::Wins(board.highest())) return Outcome::Won;
    return board.HasMerge() ? Outcome::Playing : Outcome::Lost;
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
// in sight (a block that taller ones in front hide cannot be tapped). Sight is asked last, of a
// tap that would win or do better than the best so far: aimed through the camera, it costs
// far more than a turn on the value.
template <class InSight>
Cell LookAhead(const Board& board, Gravity gravity, std::mt19937& generator, InSight inSight) {
    GuessDraw guess{generator};
    Cell best{-1, -1};
    int bestScore = -1;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            if (!board.IsMergable(Cell{c, r})) continue;
            Board next = board;
            const game::rules::TurnResult t = next.Turn(Cell{c, r}, gravity, guess);
            if (t.outcome == Outcome::Won) {
                if (inSight(c, r)) return Cell{c, r};
                continue;
            }
            const int score = t.outcome == Outcome::Lost ? 0 : next.CountMergable() + 1;
            if (score > bestScore && inSight(c, r)) {
                bestScore = score;
                best = Cell{c, r};
            }
        }
    return best;
}

using Param = std::tuple<ShownBoard, double>;

class ViewShowsTheBoardTest : public CliTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        CliTest::SetUp();
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(20261224u + static_cast<unsigned>(std::get<0>(GetParam()).gridSize));
    }
};

TEST_P(ViewShowsTheBoardTest, AfterEverySettledTurnTheViewEqualsTheBoard) {
    const auto& [p, dt] = GetParam();
    game::MainSceneSettings settings;
    settings.useTwoSidedGravity = p.gravity == Gravity::TwoSided;
    settings.gridSize = p.gridSize;
    GameSession session(dt, 1080, 1920, settings);
    const game::Grid& grid = *session.parts().grid;
    const Board& board = session.parts().gameManager->Board;
    std::mt19937 player(7u + static_cast<unsigned>(p.gridSize));
    auto roll = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(player); };

    Settle(session);
    ASSERT_EQ(session.Click("start"), "");
    Settle(session);
    ASSERT_TRUE(ViewEqualsBoard(grid, board)) << "the first board";

    int rounds = 0, wins = 0, merges = 0;
    for (int turn = 1; turn <= kTurns; ++turn) {
        // Mostly a thoughtful tap; now and then any tile, which may merge nothing.
        Cell tap{roll(p.gridSize), roll(p.gridSize)};
        if (roll(10) != 0) {
            const Cell chosen =
                LookAhead(board, p.gravity, player, [&session](int c, int r) { return session.TileInSight(c, r); });
            if (chosen.column >= 0) tap = chosen;
        }
        // A block that taller blocks in front hide cannot be tapped: such a random tap is skipped.
        if (!session.TileInSight(tap.column, tap.row)) continue;
        const bool willMerge = board.IsMergable(tap);
        ASSERT_EQ(session.Tap(tap.column, tap.row), "");
        Settle(session);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ViewEqualsBoard(grid, board)) << "turn " << turn << ", tap " << tap.column << "," << tap.row;
        const Outcome outcome = BoardOutcome(board);
        ASSERT_EQ(SceneOutcome(session), outcome) << "turn " << turn << "\n" << Describe(grid, board);
        if (willMerge) ++merges;
        if (outcome == Outcome::Playing) continue;
        ++rounds;
        if (outcome == Outcome::Won) ++wins;
        // A fresh board without a pair loses at once, and the next one follows.
        for (Outcome last = outcome; last != Outcome::Playing;) {
            ASSERT_EQ(session.Click("next"), "");
            Settle(session);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(ViewEqualsBoard(grid, board)) << "the board after round " << rounds;
            if (last == Outcome::Lost) {
                EXPECT_EQ(board.score(), 0) << "a loss drops the score";
            }
            last = BoardOutcome(board);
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

std::string Name(const ::testing::TestParamInfo<Param>& info) {
    const int fps = static_cast<int>(1.0 / std::get<1>(info.param) + 0.5);
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(fps) + "fps";
}

INSTANTIATE_TEST_SUITE_P(Boards, ViewShowsTheBoardTest,
                         ::testing::Combine(::testing::Values(ShownBoard{"Column5", Gravity::Column, 5, true},
                                                              ShownBoard{"TwoSided5", Gravity::TwoSided, 5, true},
                                                              ShownBoard{"Column3", Gravity::Column, 3, false},
                                                              ShownBoard{"TwoSided3", Gravity::TwoSided, 3, false}),
                                            // A slow phone, the usual step, and a fast screen.
                                            ::testing::Values(1.0 / 20.0, 1.0 / 60.0, 1.0 / 144.0)),
                         Name);

}  // namespace
}  // namespace e2e
