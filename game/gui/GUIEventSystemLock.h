// Switches all UI input off for a moment after a button press, so one tap cannot press
// two buttons (or one button twice) while screens change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/UIEventSystem.h"

namespace game {

class GUIEventSystemLock : public engine::Component {
public:
    // The first lock made; later ones remove their objects.
    static inline engine::SceneRef<GUIEventSystemLock> instance;

    float lockTimer = 0.2f;
    bool locked = false;

    // Input off for lockTimer seconds of game time; a running lock is neither extended nor restarted.
    void LockForTime();
    void Unlock();
    // Input off until Unlock.
    void Lock();

protected:
    void Awake() override;

private:
    engine::Ref<engine::UIEventSystem> es;
};

}  // namespace game
