// Registration, log lines and the time-scale freeze of the social hook.
#include "game/analytics/FacebookManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

// Registers the first manager to wake, while a different later one destroys only itself, and turns
// the visibility callback into the scene's time scale.
void FacebookManager::Awake() {
    if (!instance)
        instance = *this;
    else if (instance.get() != this)
        scene().Destroy(*this);
}

void FacebookManager::OnHideGame(bool isGameShown) {
    engine::Log::Info(std::string("FACEBOOK: OnHideGame, isGameShown ") + (isGameShown ? "true" : "false"));
    // Showing sets the scale to 1 outright; the value from before hiding isn't kept.
    scene().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FacebookManager::TutorialDoneEvent() { engine::Log::Info("FACEBOOK: TutorialDoneEvent"); }

void FacebookManager::TutorialDoneEvent(std::int32_t /*lvl*/) { engine::Log::Info("FACEBOOK: LevelDone"); }

}  // namespace game
