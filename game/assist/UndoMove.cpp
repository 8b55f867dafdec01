// Watching settled boards, and bringing the one before the last move back through the board's
// own load path.
#include "game/assist/UndoMove.h"

#include "engine/core/Scene.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"
#include "game/board/BoardHost.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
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
    if (restoring_) return;
    // A new round (or another board) begins: nothing of the last one can come back.
    settled_.reset();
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

std::optional<UndoMove::Snapshot> UndoMove::Take() const {
    const Grid* g = grid.get();
    if (!g) return std::nullopt;
    Snapshot s;
    s.score = g->score();
    for (const auto& column : g->Tiles())
        for (const Tile* tile : column) s.values.push_back(tile ? tile->TileValue() : -1);
    return s;
}

bool UndoMove::StillSettledAs(const Snapshot& settled) const {
    const Grid* g = grid.get();
    if (!g || g->score() != settled.score) return false;
    std::size_t i = 0;
    for (const auto& column : g->Tiles())
        for (const Tile* tile : column) {
            if (i >= settled.values.size() || settled.values[i] != (tile ? tile->TileValue() : -1)) return false;
            ++i;
        }
    return i == settled.values.size();
}

void UndoMove::Update() {
    if (!InRound()) {
        // After a win or a loss the round's moves are final.
        beforeMove_.reset();
        return;
    }
    if (!BoardSettled()) return;
    // Most settled frames follow another with the same board: they cost a look, not a copy.
    if (settled_ && StillSettledAs(*settled_)) return;
    std::optional<Snapshot> now = Take();
    if (!now) return;
    const bool moved = settled_ && (settled_->values != now->values || settled_->score != now->score);
    if (settled_ && !moved) return;
    // A move settled since the last settled frame: the board before it is the one to undo to.
    if (moved) beforeMove_ = std::move(settled_);
    now->tiles = grid->SaveGrid();
    settled_ = std::move(now);
}

bool UndoMove::CanUndo() const {
    const GameManager* gm = gameManager.get();
    // The daily board stays the same game for everyone: its moves are final.
    return enabled() && beforeMove_ && InRound() && BoardSettled() && !(gm && gm->isDailyRound());
}

bool UndoMove::Undo() {
    if (!CanUndo()) return false;
    BoardHost* host = FindBoardHost(scene());
    if (!host) return false;
    Snapshot before = std::move(*beforeMove_);
    beforeMove_.reset();
    PlayerProgress& progress = host->Progress();
    progress.tiles = before.tiles;
    progress.currentScore = before.score;
    // The board's reset loads the saved board and restores the score (and with it the level);
    // its refill has nothing to fill, so the next move's new blocks are drawn fresh.
    restoring_ = true;
    Messenger<>::Broadcast(Message::OnGridReset);
    restoring_ = false;
    settled_ = std::move(before);
    return true;
}

}  // namespace game
