// The level-up clip's label write.
#include "game/gui/GameplayAnimationEvents.h"

#include <string>

namespace game {

void GameplayAnimationEvents::UpdateLevelValue(std::int32_t value) {
    if (engine::TextLabel* label = levelTMP.get()) label->SetText(std::to_string(value));
    if (engine::Animation* animation = animationComponent.get()) animation->SetEnabled(false);
}

}  // namespace game
