// A box-shaped collider: a box given in its object's local space (centre and size), turned,
// moved and scaled with the object's transform. Ray casts test it while it is enabled on an
// active object.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 boxCenter, Vec3 boxSize) : center_(boxCenter), size_(boxSize) {}

    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) { size_ = s; }

    struct Intersection {
        float distance = 0.0f;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
    };

    // Where the ray enters the box, within maxDistance. A ray that starts inside the box does
    // not hit it; a box squashed flat by a zero scale is never hit.
    std::optional<Intersection> Intersect(const Ray& ray, float maxDistance) const;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace engine
