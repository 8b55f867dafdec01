// What the board asks of the game's flow: the player record, which refill to run, whether play
// has begun, and the end of a round. Kept in one place so that the board meets the game manager
// only here.
#pragma once

#include "game/rules/Board.h"

namespace engine {
class Scene;
}

namespace game {

class PlayerProgress;

class BoardHost {
public:
    virtual ~BoardHost() = default;
    virtual PlayerProgress& Progress() = 0;
    // The board's state: the animated board loads it, plays the plans it gives, and saves it.
    virtual rules::Board& Board() = 0;
    virtual bool useTwoSidedGravity() const = 0;
    virtual bool isGameplayStarted() const = 0;
    // Whether a tap on that tile counts now: a lesson may wait for one tap only.
    virtual bool TapAllowed(rules::Cell) const { return true; }
    // A watched replay makes its own taps; the player's fingers play no part in it.
    virtual bool playsRecordedTaps() const { return false; }
    // Starts the round-end sequence: the win or loss screen.
    virtual void OnLevelDone(bool win) = 0;
    // What a recording of the round hears: the board a reset laid out before its refill (a
    // round's start, or an undo's), and each tap that merges, before its turn is planned.
    virtual void OnBoardReset(const rules::Board& laidOut) { (void)laidOut; }
    virtual void OnMergeTap(rules::Cell tap) { (void)tap; }
};

// The host of the scene's board: a component of the scene that is a BoardHost (tests and
// benchmarks place a stand-in), else the game manager's instance.
BoardHost* FindBoardHost(engine::Scene& scene);

}  // namespace game
