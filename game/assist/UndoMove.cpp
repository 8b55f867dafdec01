// Keeping the board value from before the last settled move, and bringing it back through the
// board's own load path.
#include "game/assist/UndoMove.h"

#include "engine/core/Scene.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"
#include "game/board/BoardHost.h"
#include "game/board/Grid.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerProgress.h"

namespace game {

bool UndoMove::enabled() const { return SettingsManager::IsOn(setting::kUndo); }

void UndoMove::OnEnable() {
    Messenger<>::AddListener(Message::OnGridReset, Handler<void>::Bind(this, &UndoMove::OnGridReset));
}

void UndoMove::OnDisable() {
    Messenger<>::RemoveListener(Message::OnGridReset, Handler<void>::Bind(this, &UndoMove::OnGridReset));
}

void UndoMove::OnGridReset() {
    if (const Grid* g = grid.get()) seenTurns_ = g->turnCount();
    if (restoring_) return;
    // A new round (or another board) begins: nothing of the last one can come back.
    beforeMove_.reset();
}

bool UndoMove::BoardSettled() const {
    const Grid* g = grid.get();
    return g && !g->isBusy() && !g->isGridBlocked();
}

bool UndoMove::InRound() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->GameState() == GameState::Gameplay && gm->isGameplayStarted;
}

void UndoMove::Update() {
    if (!InRound()) {
        // After a win or a loss the round's moves are final.
        beforeMove_.reset();
        return;
    }
    const Grid* g = grid.get();
    if (!g || !BoardSettled() || g->turnCount() == seenTurns_) return;
    // A move settled: the board before it is the one to undo to.
    seenTurns_ = g->turnCount();
    beforeMove_ = g->boardBeforeTurn();
}

bool UndoMove::CanUndo() const {
    const GameManager* gm = gameManager.get();
    // The daily board stays the same game for everyone: its moves are final; a watched
    // replay's moves are its player's.
    return enabled() && beforeMove_ && InRound() && BoardSettled() && !(gm && (gm->isDailyRound() || gm->isReplayRound()));
}

bool UndoMove::Undo() {
    if (!CanUndo()) return false;
    BoardHost* host = FindBoardHost(scene());
    if (!host) return false;
    const rules::Board before = std::move(*beforeMove_);
    beforeMove_.reset();
    PlayerProgress& progress = host->Progress();
    progress.tiles = grid->SaveGrid(before);
    progress.currentScore = before.score();
    // The board's reset loads the saved board and restores the score (and with it the level);
    // its refill has nothing to fill, so the next move's new blocks come on from the round's
    // sequence.
    restoring_ = true;
    if (GameManager* gm = gameManager.get())
        gm->ResetForUndo();
    else
        Messenger<>::Broadcast(Message::OnGridReset);
    restoring_ = false;
    return true;
}

}  // namespace game
