// Receives the level-up clip's event: writes the level number and stops the clip's animation.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animation.h"
#include "engine/ui/TextLabel.h"

namespace game {

class GameplayAnimationEvents : public engine::Component {
public:
    engine::Ref<engine::TextLabel> levelTMP;
    engine::Ref<engine::Animation> animationComponent;

    void UpdateLevelValue(std::int32_t value);
};

}  // namespace game
