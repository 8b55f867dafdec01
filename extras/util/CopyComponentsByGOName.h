// A developer tool: copies box and capsule colliders, rigid bodies and hinge joints from one
// object tree onto the objects of another tree that carry the same names.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CopyComponentsByGOName : public engine::Component {
public:
    engine::Ref<engine::Transform> fromGO;
    engine::Ref<engine::Transform> toGO;
    bool copyBoxColl = false;
    bool copyCapsuleColl = false;
    bool copyRigidbody = false;
    bool copyHingeJoint = false;

    // The tool's button: every active object of the source tree hands its chosen kinds to
    // every destination object of the same name (case-sensitive); then "Copy done!" is logged.
    void CopyComponents();
    // The rigid body on the first destination object of that name; none, with an error line,
    // when no object has the name.
    engine::Rigidbody* FindByName(const std::string& name);

private:
    void CopyComponents(const std::string& name, const engine::BoxCollider& source);
    void CopyComponents(const std::string& name, const engine::CapsuleCollider& source);
    void CopyComponents(const std::string& name, const engine::Rigidbody& source);
    void CopyComponents(const std::string& name, const engine::HingeJoint& source);
    template <class Kind>
    std::vector<Kind*> AddToEveryNamed(const std::string& name);

    std::vector<engine::Ref<engine::Transform>> allFromTr;
    std::vector<engine::Ref<engine::Transform>> allToTr;
};

}  // namespace game
