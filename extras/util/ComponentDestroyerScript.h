// A developer tool: removes every collider from the active objects of a tree, leaving the
// objects themselves in place.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ComponentDestroyerScript : public engine::Component {
public:
    engine::Ref<engine::Transform> myObject;

    // The tool's button.
    void DestroyColliders();

    // The colliders the last run found (all gone now).
    const std::vector<engine::Ref<engine::Component>>& lastFound() const { return childColliders; }

private:
    std::vector<engine::Ref<engine::Component>> childColliders;
};

}  // namespace game
