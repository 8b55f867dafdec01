// Holds its object's world rotation at what it was when enabled, whatever the parent does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FreeRotateHandle : public engine::Component {
public:
    engine::Quat rot{engine::kIdentity};
    // Read by nothing.
    float size = 2.0f;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
