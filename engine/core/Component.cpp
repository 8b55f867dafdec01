// The component side of the life cycle.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Each life cycle step tests the flags, sets its own, and only then calls the component's code, so
// a repeated or nested call finds the step already taken. RunEnable does nothing until RunAwake
// has succeeded, and Start is queued with the scene instead of being run here.
Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awoken_ || destroyed_ || inBuild() || !object_->activeInHierarchy()) return;
    awoken_ = true;
    // Also when called from outside the scene's frame (an AddComponent, a SetActive), the
    // component's code runs in its own scene's context.
    Scene::Scope active(object_->scene());
    Awake();
}

void Component::RunEnable() {
    if (!awoken_ || live_ || destroyed_ || !enabled_ || !object_->activeInHierarchy()) return;
    live_ = true;
    object_->scene().SetUpdaterLive(*this, true);
    Scene::Scope active(object_->scene());
    OnEnable();
    // OnEnable may have disabled this component again, so live_ is read afresh; startQueued_ keeps
    // a second enabling from queueing Start twice.
    if (!started_ && !startQueued_ && live_) {
        startQueued_ = true;
        object_->scene().QueueStart(*this);
    }
}

void Component::RunDisable() {
    if (!live_) return;
    live_ = false;
    object_->scene().SetUpdaterLive(*this, false);
    ++disableCount_;
    Scene::Scope active(object_->scene());
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // OnDisable has to come before OnDestroy, and this does nothing if the component is not live.
    RunDisable();
    destroyed_ = true;
    object_->scene().NoteStructureChange();
    Scene::Scope active(object_->scene());
    if (awoken_) OnDestroy();
    // Released last, so OnDestroy still runs with the life token held.
    token_.reset();
}

bool Component::inBuild() const { return object_->scene().buildDepth_ > 0 && !awoken_ && buildPending_; }

}  // namespace engine
