// Keeps its object at a fixed offset from a target, set hard every frame or approached smoothly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class FollowGO : public engine::Component {
public:
    engine::Ref<engine::Transform> followGO;
    // Seconds the smooth approach takes, roughly.
    float damp = 0.3f;
    // Replaced before the first frame by the placement the scene gave this object.
    engine::Vec3 moveOffset{0.0f};
    bool smooth = false;

    // Toggles following.
    void Follow() { follow = !follow; }
    // Follows target from now on, at the same offset.
    void SetNewTarget(engine::Transform* target) { followGO = engine::Ref<engine::Transform>(target); }
    void SetMoveOffset(engine::Vec3 mo) { moveOffset = mo; }

    bool following() const { return follow; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 velocity{0.0f};
    bool follow = true;
    engine::Vec3 targetPosition{0.0f};
};

}  // namespace game
