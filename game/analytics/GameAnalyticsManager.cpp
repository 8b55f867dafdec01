// Registration of the analytics hook.
#include "game/analytics/GameAnalyticsManager.h"

#include "engine/core/Scene.h"

namespace game {

void GameAnalyticsManager::Awake() {
    if (!instance)
        instance = *this;
    else if (instance.get() != this)
        scene().Destroy(*this);
}

}  // namespace game
