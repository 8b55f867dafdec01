// The replay's taps go in where a player's would: as the merge request of the tile, so the
// turn plays with the board's own animation, sounds and screens.
#include "game/flow/ReplayViewer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/Grid.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"

namespace game {

bool ReplayViewer::watching() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->watching();
}

// The recording of the round on the board gathers the replay's taps as they play, so it says
// how far the replay has come.
int ReplayViewer::played() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->watching() ? static_cast<int>(gm->recording().taps.size()) : 0;
}

int ReplayViewer::total() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->watching() ? static_cast<int>(gm->watching()->taps.size()) : 0;
}

bool ReplayViewer::playing() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->watching() &&
           (gm->GameState() == GameState::Gameplay || gm->GameState() == GameState::PreGameplay);
}

void ReplayViewer::Step() {
    if (!paused_) return;
    stepping_ = true;
    stepTapped_ = false;
}

bool ReplayViewer::Still() const {
    const GameManager* gm = gameManager.get();
    const Grid* g = grid.get();
    return gm && g && gm->GameState() == GameState::Gameplay && !g->isBusy() && !g->isGridBlocked();
}

void ReplayViewer::ApplyTimeScale() {
    const bool held = paused_ && !stepping_;
    const bool mine = watching() && (held || speed_ != 1);
    if (!mine && !scaling_) return;
    scene().time().SetTimeScale(!mine ? 1.0f : held ? 0.0f : static_cast<float>(speed_));
    scaling_ = mine;
}

void ReplayViewer::Update() {
    if (!watching()) {
        stepping_ = false;
        paused_ = false;
        ApplyTimeScale();
        return;
    }
    if (stepping_ && stepTapped_ && Still()) stepping_ = false;
    ApplyTimeScale();
    if (Still() && played() >= total()) {
        if (GameManager* gm = gameManager.get()) gm->EndReplayRound();
        return;
    }
    if (!Still() || (paused_ && (!stepping_ || stepTapped_))) {
        stillFor_ = 0.0f;
        return;
    }
    stillFor_ += scene().time().deltaTime();
    if (stillFor_ < kLook) return;
    stillFor_ = 0.0f;
    if (stepping_) stepTapped_ = true;
    PlayNextTap();
}

void ReplayViewer::PlayNextTap() {
    GameManager* gm = gameManager.get();
    Grid* g = grid.get();
    const Replay* replay = gm ? gm->watching() : nullptr;
    if (!replay || !g) return;
    const int tap = replay->taps[static_cast<std::size_t>(played())];
    if (tap == replay->undoTap()) {
        gm->UndoLastMove();
        return;
    }
    // A tap the board would not take (a code made by other rules) would wait for a turn that
    // never comes: the replay ends there instead.
    const rules::Cell cell{tap / replay->gridSize, tap % replay->gridSize};
    const rules::Board* board = g->Value();
    Tile* tile = g->TileAt(cell.column, cell.row);
    if (!tile || !board || !board->IsMergable(cell)) {
        engine::Log::Info("Replay ended early: its tap " + std::to_string(played() + 1) + " merges nothing here.");
        gm->EndReplayRound();
        return;
    }
    Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, tile);
}

}  // namespace game
