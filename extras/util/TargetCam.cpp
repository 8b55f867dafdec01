// Facing the target through the engine's look rotation.
#include "extras/util/TargetCam.h"

#include "engine/core/LookRotation.h"

namespace game {

void TargetCam::Update() {
    engine::GameObject* goal = target.get();
    if (!goal) return;
    const engine::Vec3 direction = goal->transform().position() - transform().position();
    // Standing on the target there is no direction to face; keep the last one.
    if (glm::dot(direction, direction) < 1e-12f) return;
    transform().SetRotation(engine::LookRotation(direction, engine::kUp));
}

}  // namespace game
