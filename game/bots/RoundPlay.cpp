// One bot's round on the rules value: a fresh board, taps until the round ends, its figures.
#include "game/bots/RoundPlay.h"

#include <algorithm>

#include "game/rules/Board.h"

namespace game::bots {

RoundResult PlayRound(const RoundSetup& setup, BotRandom& world, BotRandom& guesses) {
    rules::Board board(setup.gridSize, setup.spawn, setup.scoreModifier);
    board.Refill(setup.gravity, world);
    RoundResult result;
    result.highest = board.highest();
    // A turn that merged already asked whether the board it left has a move: its outcome says.
    bool playing = board.HasMerge();
    while (playing && result.merges < setup.maxMerges) {
        const rules::Cell tap = ChooseTap(setup.bot, board, setup.gravity, guesses);
        const rules::TurnResult turn = board.Turn(tap, setup.gravity, world);
        if (!turn.merge.merged) break;
        ++result.merges;
        result.highest = std::max(result.highest, turn.merge.value);
        result.won = turn.outcome == rules::Outcome::Won;
        playing = turn.outcome == rules::Outcome::Playing;
    }
    result.score = board.score();
    return result;
}

}  // namespace game::bots
