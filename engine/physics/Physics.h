// Scene queries against colliders: the nearest box a ray meets, filtered by layer and distance.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

namespace engine {

class Scene;

struct RaycastHit {
    Ref<BoxCollider> collider;
    Ref<GameObject> object;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit among enabled box colliders on active objects whose layer is in mask, no
    // farther than maxDistance; among equally near boxes the first made wins.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask layerMask = LayerMask::Everything());
    // Every such hit, nearest first; equally near boxes in the order they were made.
    static std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask layerMask = LayerMask::Everything());
};

}  // namespace engine
