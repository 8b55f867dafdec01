// Listing the direct children of a transform.
#pragma once

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class TransformExtensions {
public:
    // The direct children of parent in sibling order; with includeInactive false, those not
    // active in the hierarchy are left out (all of them when parent itself is inactive).
    static std::vector<engine::Transform*> Kelo_GetFirstLevelChildren(engine::Transform& parent,
                                                                      bool includeInactive);
};

}  // namespace game
