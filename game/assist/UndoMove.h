// One step of undo: once a merge turn has settled, the board, the score and the level as they
// were before the tap can come back. Kept in memory only, never in the player record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/TileData.h"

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
    struct Snapshot {
        std::vector<TileData> tiles;
        std::vector<std::int32_t> values;
        std::int32_t score = 0;
    };

    void OnGridReset();
    bool BoardSettled() const;
    bool InRound() const;
    std::optional<Snapshot> Take() const;
    // The board and score still read as the last settled frame saw them.
    bool StillSettledAs(const Snapshot& settled) const;

    // The board as the last settled frame saw it, and the one before the last move.
    std::optional<Snapshot> settled_;
    std::optional<Snapshot> beforeMove_;
    bool restoring_ = false;
};

}  // namespace game
