// Turns its object every frame so its forward axis points at a target, world up kept up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TargetCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

protected:
    void Update() override;
};

}  // namespace game
