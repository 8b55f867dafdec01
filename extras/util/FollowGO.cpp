// Following a target: the offset is taken from the scene once, then held every frame.
#include "extras/util/FollowGO.h"

#include "engine/core/Scene.h"
#include "engine/core/SmoothDamp.h"

namespace game {

void FollowGO::Start() {
    if (engine::Transform* target = followGO.get()) moveOffset = transform().position() - target->position();
}

void FollowGO::Update() {
    engine::Transform* target = followGO.get();
    // A target that is gone leaves the object where it is.
    if (!follow || !target) return;
    targetPosition = target->position() + moveOffset;
    if (!smooth) {
        transform().SetPosition(targetPosition);
        return;
    }
    transform().SetPosition(engine::SmoothDamp(transform().position(), targetPosition, velocity, damp,
                                               scene().time().deltaTime()));
}

}  // namespace game
