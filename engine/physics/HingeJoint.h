// A hinge between this object's body and a connected one (none means the world), turning
// about one axis, optionally within angle limits. Data for tools and templates; the engine
// simulates no joints.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Angle limits of a hinge, in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0.0f;
    bool operator==(const JointLimits&) const = default;
};

class HingeJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    // Local to this object.
    Vec3 anchor{0.0f};
    Vec3 axis{1.0f, 0.0f, 0.0f};
    // Local to the connected body; when autoConfigureConnectedAnchor is on, it follows anchor.
    Vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    bool useLimits = false;
    JointLimits limits;
};

}  // namespace engine
