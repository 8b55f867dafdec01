// Plays a watched replay back: once the board is still, the next recorded tap after a short
// look, at one or four times the speed, with pause and single steps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Grid;
class GameManager;

class ReplayViewer : public engine::Component {
public:
    // Game seconds the board stays still between two taps at 1x.
    static constexpr float kLook = 0.5f;

    engine::Ref<Grid> grid;
    engine::Ref<GameManager> gameManager;

    // A paused replay holds the board where it is, mid-move included.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // While paused: plays the next tap, and pauses again once it has settled.
    void Step();
    // 1 or 4; any other value is taken as 1.
    void SetSpeed(int speed) { speed_ = speed == 4 ? 4 : 1; }
    int speed() const { return speed_; }
    // Taps played of the replay being watched, and its taps in all.
    int played() const;
    int total() const;
    bool watching() const;
    // For a front end's "is anything still going on": a watched round is not done until its
    // result screen is up, taps left or not; a paused one holds still on purpose, mid-move
    // included, and leaves nothing to wait for.
    bool playing() const;
    bool holdingStill() const { return paused_ && !stepping_ && watching(); }

protected:
    void Update() override;

private:
    bool Still() const;
    void PlayNextTap();
    void ApplyTimeScale();

    bool paused_ = false;
    bool stepping_ = false;
    bool stepTapped_ = false;
    int speed_ = 1;
    float stillFor_ = 0.0f;
    // Set while this viewer holds the scene's time scale, so it gives it back when done.
    bool scaling_ = false;
};

}  // namespace game
