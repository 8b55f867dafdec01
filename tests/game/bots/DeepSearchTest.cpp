// The packed board against the rules value it copies, and the deep search's own promises: each
// distinct board searched once, the same tap for the same seed, only taps that merge, and a
// budget that bounds its work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bots/DeepSearch.h"
#include "game/bots/PackedBoard.h"
#include "game/bots/StrongBot.h"

namespace game::bots {
namespace {

using rules::Board;
using rules::Cell;
using rules::Gravity;

// Rows top first, one digit per cell.
Board ParseRows(const std::vector<std::string>& rows, rules::SpawnRange spawn = {1, 5}) {
    const int n = static_cast<int>(rows.size());
    Board b(n, spawn, 5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) b.Place(Cell{c, r}, rows[static_cast<std::size_t>(n - 1 - r)][static_cast<std::size_t>(c)] - '0');
    return b;
}

Board DrawnBoard(int n, std::uint64_t seed, int top = 5) {
    Board b(n, {1, top}, 5);
    BotRandom random(seed);
    b.Refill(Gravity::Column, random);
    return b;
}

// Hands out fixed values in order, as the rules draw them.
struct Replay {
    const std::vector<std::uint8_t>& values;
    std::size_t next = 0;
    int Range(int, int) { return values[next++]; }
};

TEST(DeepSearchTest, APackedTurnEndsWhereTheRulesTurnEnds) {
    for (const Gravity gravity : {Gravity::Column, Gravity::TwoSided})
        for (const int n : {2, 3, 5, 8})
            for (std::uint64_t seed = 1; seed <= 6; ++seed) {
                const Board board = DrawnBoard(n, seed * 31 + static_cast<std::uint64_t>(n), n < 5 ? 3 : 5);
                const BoardShape shape(n);
                const PackedBoard packed(board);
                EXPECT_EQ(packed.HasMerge(shape), board.HasMerge()) << n << " seed " << seed;
                const double dead = -1.0;
                EXPECT_NEAR(packed.Evaluate(shape, dead), board.HasMerge() ? StrongBot::Evaluate(board) : dead,
                            1e-9 * StrongBot::Evaluate(board));
                std::vector<std::uint8_t> draws;
                BotRandom values(seed);
                for (int i = 0; i < n * n; ++i) draws.push_back(static_cast<std::uint8_t>(values.Range(1, 5)));
                for (int i = 0; i < n * n; ++i) {
                    const Cell tap = rules::CellAt(n, i);
                    ASSERT_EQ(packed.Mergable(shape, i), board.IsMergable(tap));
                    ASSERT_EQ((packed.MergableCells(shape) >> i & 1u) != 0, board.IsMergable(tap)) << n << " cell " << i;
                    if (!board.IsMergable(tap) || board.MergeWins(tap)) continue;
                    Board rulesTurn = board;
                    rulesTurn.Merge(tap);
                    rulesTurn.Compact(gravity);
                    PackedBoard packedTurn = packed;
                    EXPECT_EQ(packedTurn.MergeAndSettle(shape, i, gravity), board.value(tap) + 1);
                    EXPECT_EQ(packedTurn.Unpacked(shape, board.spawn()).values().size(), rulesTurn.values().size());
                    const Board settled = packedTurn.Unpacked(shape, board.spawn());
                    for (int k = 0; k < n * n; ++k)
                        ASSERT_EQ(settled.empty(rules::CellAt(n, k)), rulesTurn.empty(rules::CellAt(n, k)))
                            << n << " x " << n << " tap " << i << " cell " << k;
                    Replay replay{draws};
                    rulesTurn.FillEmpty(replay);
                    packedTurn.Fill(shape, draws.data());
                    EXPECT_TRUE(std::equal(rulesTurn.values().begin(), rulesTurn.values().end(),
                                           packedTurn.Unpacked(shape, board.spawn()).values().begin()))
                        << n << " x " << n << " tap " << i << (gravity == Gravity::Column ? " column" : " two-sided");
                }
            }
}

// The search tells boards apart by the words their cells take; a board's last cell sits in its
// last word, so a change there alone must still make another board.
TEST(DeepSearchTest, BoardsThatDifferInAnyOneCellAreNotTheSame) {
    for (const int n : {2, 3, 5, 8}) {
        const Board board = DrawnBoard(n, 9, 5);
        const BoardShape shape(n);
        const PackedBoard packed(board);
        EXPECT_TRUE(packed.Same(shape, PackedBoard(board))) << n;
        EXPECT_EQ(packed.Key(shape), PackedBoard(board).Key(shape)) << n;
        for (int i = 0; i < n * n; ++i) {
            Board other = board;
            const Cell cell = rules::CellAt(n, i);
            other.Place(cell, board.value(cell) % 9 + 1);
            EXPECT_FALSE(packed.Same(shape, PackedBoard(other))) << n << " x " << n << " cell " << i;
        }
    }
}

TEST(DeepSearchTest, TapsThatSettleToTheSameBoardAreSearchedOnce) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        Gravity gravity;
        int roots;
        std::int64_t duplicates;
    } cases[] = {
        // One pair, one above the other: whichever is tapped, the column settles the same.
        {"stacked pair", {"1234", "3412", "1234", "3212"}, Gravity::Column, 1, 1},
        // One pair side by side: the new value lands in one column or the other.
        {"side by side", {"1234", "3412", "1234", "3112"}, Gravity::Column, 2, 0},
    };
    for (const auto& c : cases) {
        const Board board = ParseRows(c.rows);
        BotRandom random(3);
        DeepStats stats;
        const Cell tap = DeepSearch().BestTap(board, c.gravity, random, stats);
        EXPECT_TRUE(board.IsMergable(tap)) << c.name;
        EXPECT_EQ(stats.roots, c.roots) << c.name;
        EXPECT_GE(stats.duplicates, c.duplicates) << c.name;
    }
    // Every cell pairs, and the many taps of one group lead to few boards.
    DeepStats stats;
    BotRandom random(5);
    DeepSearch().BestTap(ParseRows({"11111", "11111", "11111", "11111", "11111"}), Gravity::Column, random, stats);
    EXPECT_EQ(stats.roots, 25 - 20);
}

TEST(DeepSearchTest, TheSameBoardAndSeedGiveTheSameTapAndOnlyTapsThatMerge) {
    for (const Gravity gravity : {Gravity::Column, Gravity::TwoSided})
        for (const int n : {3, 4, 5, 6})
            for (std::uint64_t seed = 40; seed < 46; ++seed) {
                const Board board = DrawnBoard(n, seed, n == 3 ? 4 : 6);
                if (!board.HasMerge()) continue;
                BotRandom a(seed), b(seed);
                DeepStats first, second;
                const Cell tap = DeepSearch().BestTap(board, gravity, a, first);
                ASSERT_TRUE(board.Contains(tap)) << n << " seed " << seed;
                EXPECT_TRUE(board.IsMergable(tap)) << n << " seed " << seed;
                EXPECT_EQ(DeepSearch().BestTap(board, gravity, b, second), tap) << n << " seed " << seed;
                EXPECT_EQ(first.work, second.work);
                EXPECT_EQ(first.leaves, second.leaves);
            }
    BotRandom random(1);
    DeepStats stats;
    EXPECT_EQ(DeepSearch().BestTap(ParseRows({"1212", "2121", "1212", "2121"}), Gravity::Column, random, stats), Cell(-1, -1));
}

TEST(DeepSearchTest, TheBudgetChoosesTheDepthAndBoundsTheWork) {
    const struct {
        const char* name;
        Board board;
        std::int64_t work;
        int depth;
    } cases[] = {
        // A board a refill can kill: few taps, so four taps deep fit the budget.
        {"5 x 5, one pair", ParseRows({"12345", "23451", "34512", "45123", "51244"}, {1, 6}), DeepWidths{}.work, 4},
        // A board with many taps keeps three.
        {"5 x 5, drawn", DrawnBoard(5, 7), DeepWidths{}.work, 3},
        // An 8 x 8 board has too many taps for three deep within the default budget.
        {"8 x 8", DrawnBoard(8, 7), DeepWidths{}.work, 2},
        // Less than a look two deep: one tap and its refills, still a tap that merges.
        {"5 x 5, a tiny budget", DrawnBoard(5, 7), 10, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.board.HasMerge()) << c.name;
        BotRandom random(2);
        DeepStats stats;
        DeepWidths widths;
        widths.work = c.work;
        const Cell tap = DeepSearch(widths).BestTap(c.board, Gravity::Column, random, stats);
        EXPECT_TRUE(c.board.IsMergable(tap)) << c.name;
        EXPECT_EQ(stats.depth, c.depth) << c.name;
        if (c.depth > 1) {
            EXPECT_LE(stats.work, 2 * c.work + c.board.cellCount() * 64) << c.name;
        }
    }
}

TEST(DeepSearchTest, WithoutAPlanItStillLooksOneTapAhead) {
    const Board board = DrawnBoard(5, 7);
    DeepWidths widths;
    widths.planCount = 0;
    BotRandom random(2);
    DeepStats stats;
    EXPECT_TRUE(board.IsMergable(DeepSearch(widths).BestTap(board, Gravity::Column, random, stats)));
    EXPECT_EQ(stats.depth, 1);
}

TEST(DeepSearchTest, OnlyFullBoardsTheSearchCanHoldGoToIt) {
    Board holes = DrawnBoard(5, 3);
    holes.Remove(Cell{2, 2});
    Board gold = DrawnBoard(5, 3);
    gold.setSpawnGold(true);
    const struct {
        const char* name;
        Board board;
        bool takes;
    } cases[] = {
        {"a settled 5 x 5 board", DrawnBoard(5, 3), true},
        {"8 x 8, 64 cells", DrawnBoard(8, 3), true},
        {"9 x 9", DrawnBoard(9, 3), false},
        {"a cell without a block", holes, false},
        {"gold refills", gold, false},
    };
    for (const auto& c : cases) EXPECT_EQ(DeepSearch::Takes(c.board), c.takes) << c.name;
}

}  // namespace
}  // namespace game::bots
