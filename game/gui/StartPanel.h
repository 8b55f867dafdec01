// The start screen's panel: tap to start begins play, daily plays the board of the day, and
// stats opens the statistics screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class StartPanel : public engine::Component {
public:
    engine::Ref<engine::Button> tapToStartButton;
    engine::Ref<engine::Button> dailyButton;
    engine::Ref<engine::Button> statisticsButton;

protected:
    void Start() override;
};

}  // namespace game
