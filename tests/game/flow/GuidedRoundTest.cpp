// The guided boards teach what they say: only their one group can merge, the second one's merge
// makes a link, and the last one is a round's end.
#include <gtest/gtest.h>

#include "game/flow/GuidedRound.h"
#include "game/rules/Board.h"

namespace {

using game::GuidedBoard;
using game::kGuidedBoardSide;
using game::rules::Cell;

game::rules::Board Laid(const GuidedBoard& guided) {
    game::rules::Board board(kGuidedBoardSide, game::rules::SpawnRange{1, 6}, 1);
    for (int c = 0; c < kGuidedBoardSide; ++c)
        for (int r = 0; r < kGuidedBoardSide; ++r)
            board.Place(Cell{c, r}, guided.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    return board;
}

// The cells of the target's group, the only ones a tap would merge.
std::vector<Cell> Mergeable(const game::rules::Board& board) {
    std::vector<Cell> cells;
    for (int c = 0; c < kGuidedBoardSide; ++c)
        for (int r = 0; r < kGuidedBoardSide; ++r)
            if (board.GroupSize(Cell{c, r}) > 1) cells.push_back(Cell{c, r});
    return cells;
}

TEST(GuidedRound, EveryBoardIsFullAndSquare) {
    for (const GuidedBoard& guided : game::GuidedBoards(2)) {
        ASSERT_EQ(guided.values.size(), static_cast<std::size_t>(kGuidedBoardSide)) << guided.line;
        for (const auto& column : guided.values) {
            ASSERT_EQ(column.size(), static_cast<std::size_t>(kGuidedBoardSide)) << guided.line;
            for (int value : column) EXPECT_TRUE(game::rules::Board::Loadable(value)) << guided.line;
        }
        EXPECT_FALSE(guided.line.empty());
    }
}

TEST(GuidedRound, OnATeachingBoardOnlyTheTargetsGroupCanMerge) {
    const auto boards = game::GuidedBoards(2);
    for (std::size_t i = 0; i + 1 < boards.size(); ++i) {
        SCOPED_TRACE(boards[i].line);
        ASSERT_TRUE(boards[i].target.has_value());
        const game::rules::Board board = Laid(boards[i]);
        const int group = board.GroupSize(*boards[i].target);
        EXPECT_GE(group, 2);
        EXPECT_EQ(static_cast<int>(Mergeable(board).size()), group) << "a block outside the taught group can merge";
    }
}

TEST(GuidedRound, TheSecondBoardsMergeMeetsAnEqualNeighbour) {
    const GuidedBoard guided = game::GuidedBoards(2)[1];
    game::rules::Board board = Laid(guided);
    board.Merge(*guided.target);
    // Beside the grown block stands one of its new value, which a link now joins.
    EXPECT_TRUE(board.IsMergable(*guided.target));
    EXPECT_GT(board.value(*guided.target), guided.values[2][2]);
}

TEST(GuidedRound, TheLastBoardEndsTheRound) {
    const GuidedBoard last = game::GuidedBoards(2).back();
    EXPECT_FALSE(last.target.has_value());
    EXPECT_FALSE(Laid(last).HasMerge());
}

TEST(GuidedRound, TheConfiguredNumberOfTeachingBoardsComesBeforeTheEnd) {
    struct Case {
        int configured;
        std::size_t boards;
    };
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{7, 3}}) {
        const auto boards = game::GuidedBoards(c.configured);
        EXPECT_EQ(boards.size(), c.boards) << c.configured;
        EXPECT_FALSE(boards.back().target.has_value()) << c.configured;
    }
}

}  // namespace
