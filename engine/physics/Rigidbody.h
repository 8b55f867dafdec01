// A body that joints can connect to. The engine simulates no dynamics: a body is data that
// tools copy and joints refer to; a kinematic one is moved by its transform alone.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    float mass = 1.0f;
    bool useGravity = true;
};

}  // namespace engine
