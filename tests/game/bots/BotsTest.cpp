// The bots' choices on boards where the right tap is known, and whole rounds that end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/bots/Bots.h"
#include "game/bots/RoundPlay.h"
#include "game/bots/StrongBot.h"

namespace game::bots {
namespace {

using rules::Board;
using rules::Cell;
using rules::Gravity;

// Rows top first, one digit per cell.
Board Parse(const std::vector<std::string>& rows, rules::SpawnRange spawn = {1, 5}) {
    const int n = static_cast<int>(rows.size());
    Board b(n, spawn, 5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) b.Place(Cell{c, r}, rows[static_cast<std::size_t>(n - 1 - r)][static_cast<std::size_t>(c)] - '0');
    return b;
}

TEST(BotsTest, GreedyTakesTheLargestGroupThenTheHigherValueThenTheFirstCell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell tap;
    };
    const std::vector<Case> cases{
        // The three 1s beat the two 4s.
        {"largest", {"4412", "2323", "3131", "1112"}, Cell{0, 0}},
        // Two pairs: the 4s win over the 2s.
        {"higher value", {"4423", "3131", "1313", "2231"}, Cell{0, 3}},
        // Two pairs of 3s: the first in column-major order, and its first cell.
        {"first found", {"1212", "2121", "1233", "3321"}, Cell{0, 0}},
        // The 4s at the top of the first column and the bottom of the second follow each other
        // in memory, yet are no neighbours: the 2s are the only pair.
        {"no link round a column's end", {"4131", "3213", "1322", "3431"}, Cell{2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(GreedyTap(Parse(c.rows)), c.tap) << c.name;
}

// What the greedy bot is: of every cell in column-major order that merges, the first of the
// largest group, the higher value on a tie. Checked on boards small and large, and with few
// values, where ties are many.
TEST(BotsTest, GreedyTapsWhatAScanOfEveryCellWouldKeep) {
    std::mt19937 pick(5);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + trial % 9;
        const int values = 2 + trial % 4;
        Board b(n, {1, 5}, 5);
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) b.Place(Cell{c, r}, 1 + static_cast<int>(pick() % static_cast<unsigned>(values)));
        Cell expected = kNoTap;
        int bestSize = 1, bestValue = 0;
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const int size = b.GroupSize(Cell{c, r}), value = b.value(Cell{c, r});
                if (size < 2 || size < bestSize || (size == bestSize && value <= bestValue)) continue;
                expected = Cell{c, r};
                bestSize = size;
                bestValue = value;
            }
        ASSERT_EQ(GreedyTap(b), expected) << "trial " << trial << ", " << n << " x " << n;
    }
}

TEST(BotsTest, EveryBotTapsAGroupAndNoneTapsADeadBoard) {
    const Board live = Parse({"1213", "2121", "1212", "2133"});
    const Board dead = Parse({"1212", "2121", "1212", "2121"});
    for (const BotKind kind : AllBots()) {
        BotRandom random(3);
        const Cell tap = ChooseTap(kind, live, Gravity::Column, random);
        EXPECT_TRUE(tap == Cell(2, 0) || tap == Cell(3, 0)) << BotName(kind);
        EXPECT_EQ(ChooseTap(kind, dead, Gravity::Column, random), kNoTap) << BotName(kind);
    }
}

TEST(BotsTest, RandomTapsEveryMergableCellAboutEquallyOften) {
    const Board b = Parse({"1123", "3412", "1234", "4411"});
    std::map<std::pair<int, int>, int> counts;
    BotRandom random(11);
    for (int i = 0; i < 6000; ++i) {
        const Cell t = RandomTap(b, random);
        ASSERT_TRUE(b.IsMergable(t));
        ++counts[{t.column, t.row}];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [cell, n] : counts) EXPECT_NEAR(n, 1000, 150) << cell.first << "," << cell.second;
}

TEST(BotsTest, HumanAndStrongTakeAWinAtOnce) {
    // The 9s win; the 1s would leave a livelier board.
    const Board b = Parse({"1111", "2992", "3123", "1231"});
    for (const BotKind kind : {BotKind::Human, BotKind::Strong}) {
        BotRandom random(5);
        const Cell tap = ChooseTap(kind, b, Gravity::Column, random);
        EXPECT_EQ(b.value(tap), 9) << BotName(kind);
    }
}

TEST(BotsTest, HumanPrefersTheTapThatLeavesMoreToTap) {
    // Merging the 3s at the top leaves the 1-2 checkerboard with new blocks only above it;
    // merging the 1s in the corner opens the board. With values 1 only, every refill pairs up
    // with what is left, so the human sees the difference without noise.
    const Board b = Parse({"3312", "1221", "2112", "1121"}, {1, 2});
    BotRandom random(7);
    const Cell tap = HumanTap(b, Gravity::Column, random);
    Board after = b;
    after.Turn(tap, Gravity::Column, random);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            if (!b.IsMergable(Cell{c, r})) continue;
            Board other = b;
            BotRandom same(1);
            other.Turn(Cell{c, r}, Gravity::Column, same);
            EXPECT_GE(after.CountMergable(), other.CountMergable()) << c << "," << r;
        }
}

// A full n x n board at values [1, top), drawn from `seed`.
Board Drawn(int n, std::uint64_t seed, int top = 5) {
    Board b(n, {1, top}, 5);
    BotRandom random(seed);
    b.Refill(Gravity::Column, random);
    return b;
}

TEST(BotsTest, TheQuickScoreIsWhatEvaluateSaysOfTheMergedBoard) {
    std::vector<Board> boards{Drawn(3, 1, 3), Drawn(5, 2), Drawn(5, 3, 3), Drawn(8, 4), Drawn(16, 5, 7)};
    // Cells without a block (a board caught mid-turn) and values near the win.
    Board holes = Parse({"99887", "11322", "33345", "88998", "12121"});
    holes.Remove(Cell{1, 2});
    holes.Remove(Cell{2, 2});
    boards.push_back(holes);
    for (const Board& b : boards)
        for (int c = 0; c < b.size(); ++c)
            for (int r = 0; r < b.size(); ++r) {
                const Cell tap{c, r};
                if (!b.IsMergable(tap) || b.value(tap) + 1 == Board::kWinValue) continue;
                Board merged = b;
                merged.Merge(tap);
                const double expected = StrongBot::Evaluate(merged) - StrongBot::Evaluate(b);
                EXPECT_NEAR(StrongBot::TapGain(b, tap), expected, 1e-9 * std::max(1.0, StrongBot::Evaluate(b)))
                    << b.size() << " x " << b.size() << " at " << c << "," << r;
            }
}

// A settled board of up to 64 cells goes to the deep search (DeepSearchTest.cpp), which on
// every 5 x 5 board looks at least three taps ahead and never touches more than twice its budget,
// as the balance figures and the hint's speed assume. The plan judges every level by the root's
// distinct boards, so a board of one value, whose taps settle alike but whose refilled children
// do not, is the one that may run into the cap and scores its last boards early.
TEST(BotsTest, StrongSearchesEverySmallBoardAtLeastThreeDeepWithinItsBudget) {
    std::vector<Board> boards{
        // Every cell pairs: the most taps a 5 x 5 board can have.
        Parse({"11111", "11111", "11111", "11111", "11111"}),
        Parse({"11223", "11223", "44556", "44556", "77889"}),
        Parse({"12121", "21212", "12121", "21212", "12133"}),
        Parse({"43214", "34123", "21342", "12431", "44312"}, {1, 6}),
        Parse({"1213", "2121", "1212", "2133"}),
    };
    for (std::uint64_t seed = 10; seed < 22; ++seed) boards.push_back(Drawn(5, seed));
    const StrongBot bot;
    for (const Gravity gravity : {Gravity::Column, Gravity::TwoSided})
        for (std::size_t i = 0; i < boards.size(); ++i) {
            BotRandom random(77);
            StrongSearchStats stats;
            const Cell tap = bot.BestTap(boards[i], gravity, random, stats);
            EXPECT_TRUE(boards[i].IsMergable(tap)) << "board " << i;
            EXPECT_TRUE(stats.deepSearched) << "board " << i;
            EXPECT_GE(stats.deep.depth, 3) << "board " << i;
            EXPECT_TRUE(!stats.deep.capped || i == 0) << "board " << i;
            EXPECT_LE(stats.deep.work, 2 * StrongBudget{}.deep.work + 25 * 64) << "board " << i;
        }
}

TEST(BotsTest, StrongNarrowsOnLargeBoardsAndStillTapsAMergeTheSameWayTwice) {
    const struct {
        int size;
        std::int64_t cells;
    } cases[] = {
        {16, StrongBudget{}.cells},
        {64, StrongBudget{}.cells},
        {12, 50'000},
        // Less than one look at the board: the best quick score, searched no further.
        {16, 1},
    };
    for (const auto& c : cases) {
        const Board b = Drawn(c.size, static_cast<std::uint64_t>(c.size));
        const StrongBot bot(StrongBudget{.cells = c.cells});
        BotRandom first(9), second(9);
        StrongSearchStats stats;
        const Cell tap = bot.BestTap(b, Gravity::Column, first, stats);
        ASSERT_TRUE(b.Contains(tap)) << c.size;
        EXPECT_TRUE(b.IsMergable(tap)) << c.size;
        EXPECT_EQ(bot.BestTap(b, Gravity::Column, second), tap) << c.size;
        EXPECT_TRUE(stats.narrowed) << c.size;
        if (c.cells >= b.cellCount() * 4) {
            EXPECT_GT(stats.roots, 0) << c.size;
            EXPECT_LE(stats.cells, c.cells) << c.size;
        } else {
            EXPECT_EQ(stats.roots, 0) << c.size;
        }
    }
}

TEST(BotsTest, StrongTakesAWinAndSeesADeadBoardOnALargeBoardToo) {
    Board b(16, {1, 5}, 5);
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r) b.Place(Cell{c, r}, 1 + (c + r) % 2);
    BotRandom random(4);
    EXPECT_EQ(StrongBot().BestTap(b, Gravity::Column, random), kNoTap);
    b.Place(Cell{9, 9}, 9);
    b.Place(Cell{9, 10}, 9);
    b.Place(Cell{2, 3}, 1);
    const Cell tap = StrongBot().BestTap(b, Gravity::Column, random);
    EXPECT_EQ(b.value(tap), 9);
}

TEST(BotsTest, RoundsEndWithTheirOutcomeAndTheSameSeedPlaysTheSameRound) {
    for (const BotKind kind : {BotKind::Random, BotKind::Greedy, BotKind::Human}) {
        RoundSetup setup;
        setup.bot = kind;
        BotRandom world(42), guesses(43);
        const RoundResult a = PlayRound(setup, world, guesses);
        BotRandom world2(42), guesses2(43);
        const RoundResult b = PlayRound(setup, world2, guesses2);
        EXPECT_EQ(a.score, b.score) << BotName(kind);
        EXPECT_EQ(a.merges, b.merges);
        EXPECT_EQ(a.won, a.highest == 10);
        EXPECT_GT(a.merges, 0);
    }
}

// Rounds played as the simulator's table has always shown them: a change to the rules or to a
// bot that plays a round differently shows here, where a faster board must not.
TEST(BotsTest, SeededRoundsPlayAsTheyAlwaysHave) {
    struct Case {
        BotKind bot;
        int gridSize;
        Gravity gravity;
        rules::SpawnRange spawn;
        std::uint64_t seed;
        RoundResult expected;
    };
    const std::vector<Case> cases{
        {BotKind::Greedy, 5, Gravity::Column, {1, 5}, 1, {false, 1935, 49, 7}},
        {BotKind::Greedy, 5, Gravity::Column, {1, 3}, 2, {false, 77765, 1587, 9}},
        {BotKind::Greedy, 6, Gravity::TwoSided, {1, 5}, 3, {false, 4810, 103, 8}},
        {BotKind::Greedy, 9, Gravity::Column, {1, 4}, 4, {false, 75660, 1300, 8}},
        {BotKind::Random, 5, Gravity::Column, {1, 5}, 5, {false, 735, 17, 5}},
        {BotKind::Human, 5, Gravity::Column, {1, 4}, 6, {true, 34170, 749, 10}},
        {BotKind::Human, 4, Gravity::TwoSided, {1, 4}, 7, {false, 19045, 438, 9}},
    };
    for (const Case& c : cases) {
        RoundSetup setup;
        setup.bot = c.bot;
        setup.gridSize = c.gridSize;
        setup.gravity = c.gravity;
        setup.spawn = c.spawn;
        BotRandom world(BotRandom::StreamSeed(c.seed, 0)), guesses(BotRandom::StreamSeed(c.seed, 1));
        const RoundResult r = PlayRound(setup, world, guesses);
        const std::string name = std::string(BotName(c.bot)) + " " + std::to_string(c.gridSize) + ", seed " + std::to_string(c.seed);
        EXPECT_EQ(r.score, c.expected.score) << name;
        EXPECT_EQ(r.merges, c.expected.merges) << name;
        EXPECT_EQ(r.highest, c.expected.highest) << name;
        EXPECT_EQ(r.won, c.expected.won) << name;
    }
}

TEST(BotsTest, NamesRoundTrip) {
    for (const BotKind kind : AllBots()) EXPECT_EQ(ParseBotName(BotName(kind)), kind);
    EXPECT_FALSE(ParseBotName("genius").has_value());
}

}  // namespace
}  // namespace game::bots
