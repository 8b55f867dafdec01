// A capsule-shaped collider, as data: a cylinder with round ends along one local axis.
// Ray casts do not test capsules yet; they exist so tools and templates can carry them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CapsuleCollider : public Component {
public:
    enum Direction : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

    // In the object's local space.
    Vec3 center{0.0f};
    float radius = 0.5f;
    // End to end, round ends included.
    float height = 2.0f;
    // The local axis the capsule lies along: 0 x, 1 y, 2 z.
    int direction = YAxis;
};

}  // namespace engine
