// The hint: when the player has not tapped for a while during a round, the block of the move a
// strong player would make leans and glows, then holds so, still, until the next tap.
// Never during a turn or a refill, nor once the round is over.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/assist/HintChooser.h"

namespace game {

class Grid;
class GameManager;
class Block;

class HintController : public engine::Component {
public:
    // Seconds without a tap before the hint shows.
    static constexpr float kDefaultDelay = 8.0f;

    engine::Ref<Grid> grid;
    engine::Ref<GameManager> gameManager;
    float delay = kDefaultDelay;

    // The player's switch in the settings, on until turned off; off puts a shown hint away.
    bool enabled() const;
    // Who picks the move; MakeHintChooser's unless another is given.
    void SetChooser(std::unique_ptr<HintChooser> chooser) { chooser_ = std::move(chooser); }

    // The tile whose block the hint marks now, or none.
    std::optional<engine::IVec2> shownTile() const { return shown_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool MayShow() const;
    void Show();
    void Cue();
    void Stop();
    Block* ShownBlock() const;

    std::unique_ptr<HintChooser> chooser_ = MakeHintChooser();
    float idle_ = 0.0f;
    float cueTime_ = 0.0f;
    // The wait since the last tap has had its choice.
    bool chosen_ = false;
    std::optional<engine::IVec2> shown_;
    // The block the hint marks: a merge or a reset can take it off its tile.
    engine::Ref<Block> marked_;
};

}  // namespace game
