// The tap-to-start panel of the tutorial screen: its button begins play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class StartPanel : public engine::Component {
public:
    engine::Ref<engine::Button> tapToStartButton;

protected:
    void Start() override;
};

}  // namespace game
