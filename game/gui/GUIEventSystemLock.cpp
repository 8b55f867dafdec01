// The UI input lock and its timed release.
#include "game/gui/GUIEventSystemLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"

namespace game {

void GUIEventSystemLock::Awake() {
    if (!instance)
        instance = *this;
    else
        scene().Destroy(gameObject());
    es = gameObject().GetComponent<engine::UIEventSystem>();
}

void GUIEventSystemLock::LockForTime() {
    if (locked) return;
    Lock();
    // Game time on purpose: the release follows the time scale like the engine's timed calls.
    engine::TweensOf(scene()).DelayedCall(lockTimer, [this] { Unlock(); }).SetTarget(lifeToken()).SetName("input unlock");
}

void GUIEventSystemLock::Unlock() {
    locked = false;
    if (es) es->SetEnabled(true);
}

void GUIEventSystemLock::Lock() {
    locked = true;
    if (es) es->SetEnabled(false);
}

}  // namespace game
