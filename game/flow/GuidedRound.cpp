// The guided boards, laid out so that only the group they teach can merge.
#include "game/flow/GuidedRound.h"

#include <algorithm>

namespace game {

namespace {

// Around a pattern in which no two neighbours are equal, each board sets the few blocks it is
// about; everything else waits.
std::vector<std::vector<int>> GuidedPattern() {
    std::vector<std::vector<int>> values(kGuidedBoardSide, std::vector<int>(kGuidedBoardSide));
    for (int c = 0; c < kGuidedBoardSide; ++c)
        for (int r = 0; r < kGuidedBoardSide; ++r)
            values[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = 1 + (c + 2 * r) % 5;
    return values;
}

constexpr rules::Cell kGuidedMiddle{2, 2};

GuidedBoard GuidedFirstMerge() {
    GuidedBoard board{GuidedPattern(), kGuidedMiddle, "Tap a block with a same-coloured neighbour"};
    board.values[3][2] = board.values[2][2];
    return board;
}

// Three 2s merge into a 3 beside a 3: the value grows by one, and the new neighbours link.
GuidedBoard GuidedGrowAndLink() {
    GuidedBoard board{GuidedPattern(), kGuidedMiddle, "Links join equal blocks. A merge makes one block, one higher"};
    board.values[2][2] = board.values[1][2] = board.values[2][1] = 2;
    board.values[3][2] = 3;
    return board;
}

GuidedBoard GuidedRoundEnd() {
    return GuidedBoard{GuidedPattern(), std::nullopt, "No equal neighbours left: that ends a round. This one costs nothing"};
}

}  // namespace

std::vector<GuidedBoard> GuidedBoards(int teachingBoards) {
    std::vector<GuidedBoard> boards{GuidedFirstMerge(), GuidedGrowAndLink()};
    boards.resize(static_cast<std::size_t>(std::clamp(teachingBoards, 0, static_cast<int>(boards.size()))));
    boards.push_back(GuidedRoundEnd());
    return boards;
}

}  // namespace game
