// A box-shaped collider: a box given in its object's local space (centre and size), turned,
// moved and scaled with the object's transform. Ray casts test it while it is enabled on an
// active object.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 boxCenter, Vec3 boxSize) : center_(boxCenter), size_(boxSize) {}

    Vec3 center() const {
        Refit();
        return center_;
    }
    void SetCenter(Vec3 c) { center_ = c; }
    Vec3 size() const {
        Refit();
        return size_;
    }
    void SetSize(Vec3 s) { size_ = s; }

    // For a box whose shape follows something that moves by itself (a body that rises, sinks
    // or grows): fit turns the box as it stands into the box as it should be, and runs only
    // when the box is read or a ray tests it, never each frame. An empty fit ends the following.
    struct Shape {
        Vec3 center{0.0f};
        Vec3 size{1.0f};
    };
    void SetFitter(std::function<Shape(Shape)> fit) { fitter_ = std::move(fit); }

    struct Intersection {
        float distance = 0.0f;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
    };

    // Where the ray enters the box, within maxDistance. A ray that starts inside the box does
    // not hit it; a box squashed flat by a zero scale is never hit.
    std::optional<Intersection> Intersect(const Ray& ray, float maxDistance) const;

private:
    void Refit() const {
        if (!fitter_) return;
        const Shape fitted = fitter_(Shape{center_, size_});
        center_ = fitted.center;
        size_ = fitted.size;
    }

    // Kept as the fitter last made them, so that reading the box stays a const call.
    mutable Vec3 center_{0.0f};
    mutable Vec3 size_{1.0f};
    std::function<Shape(Shape)> fitter_;
};

}  // namespace engine
