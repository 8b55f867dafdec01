// The rules on the board value: the merge tree's order, the merge's result, the groups a bot
// looks at, both refills move by move with their draws, the end-of-round test, and copies that
// stay apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace game::rules {
namespace {

// Hands out the given values in turn and counts the draws.
struct ScriptedDraw {
    std::vector<int> values;
    std::size_t next = 0;
    int Range(int min, int max) {
        EXPECT_LT(next, values.size()) << "more draws than expected";
        const int v = next < values.size() ? values[next] : min;
        ++next;
        EXPECT_GE(v, min);
        EXPECT_LT(v, max);
        return v;
    }
};

// A board from rows written top row first, as it is seen from the player's side; '.' is an empty
// cell without a block.
Board Parse(const std::vector<std::string>& rows, SpawnRange spawn = {1, 5}) {
    const int n = static_cast<int>(rows.size());
    Board b(n, spawn, 5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const char ch = rows[static_cast<std::size_t>(n - 1 - r)][static_cast<std::size_t>(c)];
            if (ch == '.')
                b.Remove(Cell{c, r});
            else
                b.Place(Cell{c, r}, ch == 'X' ? 10 : ch - '0');
        }
    return b;
}

std::vector<std::string> Rows(const Board& b) {
    std::vector<std::string> rows;
    for (int r = b.size() - 1; r >= 0; --r) {
        std::string row;
        for (int c = 0; c < b.size(); ++c) {
            const int v = b.value(Cell{c, r});
            row += b.empty(Cell{c, r}) ? '.' : v == 10 ? 'X' : static_cast<char>('0' + v);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(RulesBoardTest, MergeTreeVisitsByGenerationThenLeftRightDownUpAndKeepsTheFirstParent) {
    // The tapped cell (2, 2) with (1, 2), (3, 2), (2, 1) and (3, 1) equal.
    const Board b = Parse({"12121",
                           "21212",
                           "13332",
                           "21331",
                           "12121"});
    const MergeTree tree = b.MergeGroup(Cell{2, 2});
    ASSERT_EQ(tree.Size(), 5);
    const std::vector<MergeNode> expected{{{2, 2}, -1, 0}, {{1, 2}, 0, 1}, {{3, 2}, 0, 1}, {{2, 1}, 0, 1}, {{3, 1}, 2, 2}};
    for (int i = 0; i < tree.Size(); ++i) {
        EXPECT_EQ(tree[i].cell, expected[static_cast<std::size_t>(i)].cell) << i;
        EXPECT_EQ(tree[i].parentIndex, expected[static_cast<std::size_t>(i)].parentIndex) << i;
        EXPECT_EQ(tree[i].generation, expected[static_cast<std::size_t>(i)].generation) << i;
    }
    EXPECT_EQ(tree.GetMaxGeneration(), 2);

    // One value everywhere: every cell once, at its row-and-column distance from the tap.
    Board same(4, {1, 5}, 5);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) same.Place(Cell{c, r}, 2);
    const MergeTree all = same.MergeGroup(Cell{1, 0});
    ASSERT_EQ(all.Size(), 16);
    for (const MergeNode& n : all) EXPECT_EQ(n.generation, std::abs(n.cell.column - 1) + std::abs(n.cell.row));
}

TEST(RulesBoardTest, MergeRaisesTheTappedBlockEmptiesTheOthersAndScoresValueTimesSize) {
    Board b = Parse({"123",
                     "331",
                     "332"});
    b.setScore(100);
    const MergeResult m = b.Merge(Cell{1, 1});
    EXPECT_TRUE(m.merged);
    EXPECT_EQ(m.size, 4);
    EXPECT_EQ(m.value, 4);
    EXPECT_EQ(m.gain, 3 * 4 * 5);
    EXPECT_FALSE(m.won);
    EXPECT_EQ(b.score(), 160);
    // The departed cells are empty and still report the departed value, as a tile does.
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"123", ".41", "..2"}));
    EXPECT_EQ(b.value(Cell{0, 1}), 3);

    // A lone block merges nothing and changes nothing.
    Board lone = Parse({"12", "21"});
    const Board before = lone;
    ScriptedDraw none{};
    EXPECT_FALSE(lone.Turn(Cell{0, 0}, Gravity::Column, none).merge.merged);
    EXPECT_EQ(lone, before);
}

TEST(RulesBoardTest, ColumnRefillQueuesEmptyCellsAndLetsNewBlocksEnterAboveInDrawOrder) {
    // Column 0 has rows 1 and 3 empty: the block of row 4 falls twice, then two new blocks enter.
    Board b(5, {1, 5}, 5);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b.Place(Cell{c, r}, 1 + (c + r) % 4);
    b.Remove(Cell{0, 1});
    b.Remove(Cell{0, 3});
    b.Remove(Cell{2, 4});
    const int row0 = b.value(Cell{0, 0}), row2 = b.value(Cell{0, 2}), row4 = b.value(Cell{0, 4});
    ScriptedDraw draw{{3, 4, 2}};
    RefillPlan plan;
    b.RefillColumns(draw, &plan);

    EXPECT_EQ(b.value(Cell{0, 0}), row0);
    EXPECT_EQ(b.value(Cell{0, 1}), row2);
    EXPECT_EQ(b.value(Cell{0, 2}), row4);
    EXPECT_EQ(b.value(Cell{0, 3}), 3) << "the first drawn block ends lowest";
    EXPECT_EQ(b.value(Cell{0, 4}), 4);
    EXPECT_EQ(b.value(Cell{2, 4}), 2) << "columns draw in column order";
    EXPECT_TRUE(b.full());
    EXPECT_EQ(plan.columnSteps, (std::vector<int>{6, 0, 1, 0, 0}));

    using K = RefillMove::Kind;
    struct Want {
        K kind;
        Cell from, to;
        int step;
    };
    const std::vector<Want> want{{K::Fall, {0, 2}, {0, 1}, 0}, {K::Fall, {0, 4}, {0, 3}, 1}, {K::Fall, {0, 3}, {0, 2}, 2},
                                 {K::Enter, {0, 4}, {0, 4}, 3}, {K::Fall, {0, 4}, {0, 3}, 4}, {K::Enter, {0, 4}, {0, 4}, 5},
                                 {K::Enter, {2, 4}, {2, 4}, 0}};
    ASSERT_EQ(plan.moves.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(plan.moves[i].kind, want[i].kind) << i;
        EXPECT_EQ(plan.moves[i].to, want[i].to) << i;
        EXPECT_EQ(plan.moves[i].step, want[i].step) << i;
        if (want[i].kind == K::Fall) {
            EXPECT_EQ(plan.moves[i].from, want[i].from) << i;
        }
    }
}

TEST(RulesBoardTest, TwoSidedRefillTakesTheLongerRunATieGoesDownAndEntersFromTheRightWhenTheTopIsFull) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<int> draws;
        std::vector<std::string> after;
        // The side each new block enters from, in order: Top or Right.
        std::string sides;
    };
    const std::vector<Case> cases{
        // The 4 has two empty cells below and two to its left: it goes down.
        {"tie goes down", {"..4", "12.", "21."}, {1, 2, 3, 4}, {"124", "123", "214"}, "RRTR"},
        // One empty below and two to the left: it goes left.
        {"longer run left", {"..4", "12.", "213"}, {1, 2, 3}, {"413", "122", "213"}, "RTR"},
        // Only the top-right cell is empty: the new block comes from the right.
        {"only a top cell", {"12.", "212", "121"}, {4}, {"124", "212", "121"}, "R"},
    };
    for (const Case& c : cases) {
        Board b = Parse(c.before);
        ScriptedDraw draw{c.draws};
        RefillPlan plan;
        b.RefillTwoSided(draw, &plan);
        EXPECT_EQ(Rows(b), c.after) << c.name;
        EXPECT_EQ(draw.next, c.draws.size()) << c.name;
        std::string sides;
        int falls = 0, entries = 0;
        for (const RefillMove& m : plan.moves) {
            const bool enter = m.kind == RefillMove::Kind::Enter;
            EXPECT_EQ(m.step, enter ? ++entries : ++falls) << c.name << ": one move per step, the first after one";
            if (enter) sides += m.side == RefillMove::Side::Top ? 'T' : 'R';
        }
        EXPECT_EQ(plan.compactionSteps, falls) << c.name;
        EXPECT_EQ(plan.entrySteps, entries) << c.name;
        EXPECT_EQ(sides, c.sides) << c.name;
    }
}

TEST(RulesBoardTest, AFreshBoardFillsFromTheDrawInEachGravitysOrder) {
    ScriptedDraw columnDraw{{1, 2, 3, 4, 1, 2, 3, 4, 1}};
    Board column(3, {1, 5}, 5);
    RefillPlan plan;
    column.RefillColumns(columnDraw, &plan);
    EXPECT_EQ(Rows(column), (std::vector<std::string>{"321", "214", "143"}));
    EXPECT_EQ(plan.columnSteps, (std::vector<int>{3, 3, 3}));

    ScriptedDraw sideDraw{{1, 2, 3, 4, 1, 2, 3, 4, 1}};
    Board twoSided(3, {1, 5}, 5);
    twoSided.RefillTwoSided(sideDraw, &plan);
    EXPECT_EQ(Rows(twoSided), Rows(column)) << "both fill column by column, bottom up";
    EXPECT_EQ(plan.compactionSteps, 0);
    EXPECT_EQ(plan.entrySteps, 9);
    EXPECT_EQ(plan.moves.front().side, RefillMove::Side::Top);
}

TEST(RulesBoardTest, AMergeToTenWinsTurnsTheBoardGoldAndRefillsGoldWithoutDrawing) {
    for (const Gravity g : {Gravity::Column, Gravity::TwoSided}) {
        Board b = Parse({"1231", "2999", "1212", "2121"});
        ScriptedDraw none{};
        const TurnResult t = b.Turn(Cell{2, 2}, g, none);
        EXPECT_TRUE(t.merge.won);
        EXPECT_EQ(t.outcome, Outcome::Won);
        EXPECT_EQ(t.merge.gain, 9 * 3 * 5);
        EXPECT_EQ(Rows(b), (std::vector<std::string>(4, "XXXX")));
        EXPECT_EQ(none.next, 0u);
    }
}

TEST(RulesBoardTest, ARefillWithoutEqualNeighboursLosesTheRound) {
    // The two 3s merge; the 1 falls and the new block on top decides.
    struct Case {
        int drawn;
        Outcome outcome;
    };
    for (const Case c : {Case{2, Outcome::Playing}, Case{1, Outcome::Playing}, Case{3, Outcome::Lost}}) {
        Board b = Parse({"21", "33"});
        ScriptedDraw draw{{c.drawn}};
        EXPECT_EQ(b.Turn(Cell{0, 0}, Gravity::Column, draw).outcome, c.outcome) << c.drawn;
        EXPECT_EQ(b.HasMerge(), c.outcome != Outcome::Lost);
        EXPECT_EQ(Rows(b), (std::vector<std::string>{"2" + std::to_string(c.drawn), "41"}));
    }
}

TEST(RulesBoardTest, CopiesAreIndependentAlsoOnBoardsTooLargeToKeepInline) {
    for (const int n : {5, 9}) {
        Board a(n, {1, 3}, 5);
        ScriptedDraw fill{std::vector<int>(static_cast<std::size_t>(n * n), 1)};
        a.RefillColumns(fill);
        Board b = a;
        EXPECT_EQ(a, b);
        b.Place(Cell{n - 1, n - 1}, 2);
        EXPECT_NE(a, b);
        EXPECT_EQ(a.value(Cell{n - 1, n - 1}), 1);
        a = b;
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.MergeGroup(Cell{0, 0}).Size(), n * n - 1);
    }
}

}  // namespace
}  // namespace game::rules

namespace game::rules {
namespace {

// Look-ahead refills skip the move list; the board they leave and the draws they make must be
// those of the refill that lists its moves.
TEST(RulesBoardTest, RefillsWithAndWithoutTheirMoveListEndAlike) {
    std::mt19937 holes(5);
    for (const Gravity g : {Gravity::Column, Gravity::TwoSided})
        for (int trial = 0; trial < 300; ++trial) {
            const int n = 2 + trial % 7;
            Board b(n, {1, 6}, 5);
            ScriptedDraw fill{std::vector<int>(static_cast<std::size_t>(n * n), 1)};
            b.Refill(g, fill);
            for (int c = 0; c < n; ++c)
                for (int r = 0; r < n; ++r)
                    if (holes() % 3 == 0) b.Remove(Cell{c, r});
            std::vector<int> draws;
            for (int i = 0; i < n * n; ++i) draws.push_back(1 + i % 5);
            Board listed = b, quick = b;
            ScriptedDraw a{draws}, q{draws};
            RefillPlan plan;
            listed.Refill(g, a, &plan);
            quick.Refill(g, q);
            ASSERT_EQ(listed, quick) << "trial " << trial;
            ASSERT_EQ(a.next, q.next);
            ASSERT_TRUE(quick.full());
        }
}

}  // namespace
}  // namespace game::rules

namespace game::rules {
namespace {

struct FoundGroup {
    int first;
    int size;
    int value;
    auto operator<=>(const FoundGroup&) const = default;
};

// The groups of two or more as the merge tree's cell-by-cell search finds them.
std::set<FoundGroup> GroupsByTree(const Board& b) {
    std::set<FoundGroup> groups;
    for (int i = 0; i < b.cellCount(); ++i) {
        const MergeTree tree = b.MergeGroup(CellAt(b.size(), i));
        int first = i;
        for (const MergeNode& n : tree) first = std::min(first, CellIndex(b.size(), n.cell));
        if (tree.Size() >= 2) groups.insert({first, tree.Size(), b.values()[static_cast<std::size_t>(i)]});
    }
    return groups;
}

// Boards of every size, those a word of cells holds (up to 8 x 8) and larger ones, with few
// values (large groups, long shapes) and with values no round has (no block, 0, negative,
// huge), against the merge tree's search: a link across the end of a column or off the board,
// a group that spills into another value, or a merge that empties a cell outside its group
// shows here.
TEST(RulesBoardTest, GroupsAndMergesAgreeWithTheMergeTreeOnEveryBoardSize) {
    struct Palette {
        const char* name;
        std::vector<int> values;
    };
    const std::vector<Palette> palettes{
        {"two values", {1, 2}},
        {"game values", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"odd values", {Board::kNoBlock, 0, 1, -7, 1000000, 15, 16}},
    };
    std::mt19937 pick(11);
    for (const Palette& palette : palettes)
        for (int trial = 0; trial < 90; ++trial) {
            const int n = 1 + trial % 10;
            Board b(n, {1, 5}, 5);
            for (int i = 0; i < n * n; ++i) {
                const int v = palette.values[pick() % palette.values.size()];
                if (v == Board::kNoBlock)
                    b.Remove(CellAt(n, i));
                else
                    b.Place(CellAt(n, i), v);
            }
            const std::set<FoundGroup> expected = GroupsByTree(b);
            std::vector<FoundGroup> found;
            b.ForEachMergeGroup([&](Cell first, int size, int value) { found.push_back({CellIndex(n, first), size, value}); });
            ASSERT_EQ(std::set<FoundGroup>(found.begin(), found.end()), expected) << palette.name << ", trial " << trial;
            ASSERT_EQ(found.size(), expected.size()) << "a group visited twice: " << palette.name << ", trial " << trial;

            const Cell tap = CellAt(n, static_cast<int>(pick() % static_cast<unsigned>(n * n)));
            const MergeTree tree = b.MergeGroup(tap);
            Board merged = b;
            const MergeResult m = merged.Merge(tap);
            const int v = b.value(tap);
            ASSERT_EQ(m.merged, tree.Size() >= 2) << palette.name << ", trial " << trial;
            if (!m.merged) {
                ASSERT_EQ(merged, b);
                continue;
            }
            EXPECT_EQ(m.size, tree.Size());
            EXPECT_EQ(m.value, v + 1);
            for (int i = 0; i < n * n; ++i) {
                const Cell cell = CellAt(n, i);
                const bool departed = tree.Contains(cell) && cell != tap;
                ASSERT_EQ(merged.empty(cell), b.empty(cell) || departed) << palette.name << ", trial " << trial << ", cell " << i;
                ASSERT_EQ(merged.value(cell), cell == tap ? v + 1 : b.value(cell)) << palette.name << ", trial " << trial;
            }
        }
}

}  // namespace
}  // namespace game::rules
