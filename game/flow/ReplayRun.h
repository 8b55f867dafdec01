// A replay played on the rules value alone, the way the animated board plays it: the start
// board, the reset's refill and every tap's turn drawing from the round's own sequence. What
// the round ends on, without a scene, for a check or a comparison.
#pragma once

#include <cstdint>

#include "game/flow/Replay.h"
#include "game/rules/Board.h"

namespace game {

// The seed the round's new blocks come from: a daily round's from its date.
std::uint32_t SpawnSeedOf(const Replay& replay);

// The board a replayed round starts from before its first refill.
rules::Board StartBoardOf(const Replay& replay, rules::SpawnRange spawn, int scoreModifier);

struct ReplayEnd {
    rules::Board board;
    rules::Outcome outcome = rules::Outcome::Playing;
    // Taps the round took before it ended or the replay ran out; one that no rule lets a
    // player make (a tap on a block without an equal neighbour, an undo with nothing to
    // undo) ends the run, and `refused` says so.
    int tapsPlayed = 0;
    bool refused = false;
};
ReplayEnd RunReplay(const Replay& replay, rules::SpawnRange spawn, int scoreModifier);

}  // namespace game
