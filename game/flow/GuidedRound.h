// The boards of the first round that teaches: what each one lays out, which tap it asks for,
// and the one line it says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/rules/RuleTypes.h"

namespace game {

struct GuidedBoard {
    // Values by column, then row (the board's own order); every tile holds a block.
    std::vector<std::vector<int>> values;
    // The one tap the board waits for; none on the board that shows how a round ends.
    std::optional<rules::Cell> target;
    std::string line;
};

// The board side the guided boards are laid out for; other sides play without them.
inline constexpr int kGuidedBoardSide = 5;

// The teaching boards (as many as asked for, up to the ones there are) and after them the board
// that shows a round's end.
std::vector<GuidedBoard> GuidedBoards(int teachingBoards);

}  // namespace game
