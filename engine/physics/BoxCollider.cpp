// Ray against an oriented box: the ray is carried into the box's local space, where the box is
// axis-aligned, and tested slab by slab.
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"

namespace engine {

std::optional<BoxCollider::Intersection> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    if (!(maxDistance >= 0.0f) || glm::dot(ray.direction, ray.direction) == 0.0f) return std::nullopt;
    Refit();
    const Mat4 localToWorld = transform().localToWorldMatrix();
    if (std::abs(glm::determinant(localToWorld)) < 1e-12f) return std::nullopt;
    const Mat4 worldToLocal = transform().worldToLocalMatrix();

    // An affine map keeps the ray's parameter, so t found locally is still the world distance
    // along the unit world direction.
    const Vec3 origin = Vec3(worldToLocal * Vec4(ray.origin, 1.0f));
    const Vec3 direction = Vec3(worldToLocal * Vec4(ray.direction, 0.0f));
    const Vec3 half = glm::abs(size_) * 0.5f;
    const Vec3 lo = center_ - half;
    const Vec3 hi = center_ + half;

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        // Entering through the low face means travelling towards +axis: the face looks to -axis.
        float sign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return std::nullopt;

    Vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    const Vec3 worldNormal = glm::normalize(Vec3(glm::transpose(worldToLocal) * Vec4(localNormal, 0.0f)));
    return Intersection{enter, ray.GetPoint(enter), worldNormal};
}

}  // namespace engine
