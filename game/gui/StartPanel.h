// The start screen's panel: tap to start begins play, daily plays the board of the day, and
// stats opens the statistics screen.
//
// On an upright screen the buttons keep the places the template gave them, in a band across
// the foot of the safe area. On a screen held sideways that band would lie over the board, so
// the panel moves them into a block beside it, at the right of the safe area, and back again
// when the screen turns upright.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Display.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/gui/BesideBoardBlock.h"

namespace game {

class StartPanel : public engine::Component {
public:
    engine::Ref<engine::Button> tapToStartButton;
    engine::Ref<engine::Button> dailyButton;
    engine::Ref<engine::Button> statisticsButton;
    // The start button's caption: over a saved round it offers to continue it, with its score.
    engine::Ref<engine::TextLabel> startCaption;

    static std::string StartCaption(bool savedRound, std::int32_t score);
    std::string shownCaption() const { return startCaption ? startCaption->text : std::string(); }

    // A button's place in the block beside the board: its lower-left corner inside the block
    // and its size, in layout units.
    struct BesidePlace {
        engine::Vec2 corner{0.0f};
        engine::Vec2 size{0.0f};
    };
    BesideBoardBlock besideBlock;
    BesidePlace besideTapToStart, besideDaily, besideStatistics;

    // Whether the buttons go beside the board on that display: its safe area is wider than tall.
    static bool ButtonsBeside(const engine::Display& display);
    // Whether they stand beside the board now.
    bool beside() const { return _beside; }

protected:
    void Start() override;
    void Update() override;

private:
    void Arrange();
    void ShowCaption();
    void Place(engine::Button* button, const AuthoredPlace& authored, const BesidePlace& place) const;
    static AuthoredPlace Keep(const engine::Button* button);

    bool _arranged = false;
    bool _beside = false;
    AuthoredPlace _tapToStart{}, _daily{}, _statistics{};
};

}  // namespace game
