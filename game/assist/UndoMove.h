// One step of undo: once a merge turn has settled, the board, the score and the level as they
// were before the tap can come back. Kept in memory only, never in the player record.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/Board.h"

namespace game {

class Grid;
class GameManager;

class UndoMove : public engine::Component {
public:
    engine::Ref<Grid> grid;
    engine::Ref<GameManager> gameManager;

    // The player's switch in the settings, off until turned on.
    bool enabled() const;

    // A settled move of this round can be taken back now.
    bool CanUndo() const;
    // Brings back the board and score from before the last move; false when it cannot.
    bool Undo();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGridReset();
    bool BoardSettled() const;
    bool InRound() const;

    // The board value before the last settled move, and the turns the board had planned when
    // the undo last looked: a new one means a move settled since.
    std::optional<rules::Board> beforeMove_;
    int seenTurns_ = 0;
    bool restoring_ = false;
};

}  // namespace game
