// A half-line in world space: an origin and a unit direction, as ray casts and cameras use it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(Vec3 rayOrigin, Vec3 rayDirection) : origin(rayOrigin), direction(Normalised(rayDirection)) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }

    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

private:
    static Vec3 Normalised(Vec3 v) {
        const float length = glm::length(v);
        return length > 0.0f ? v / length : Vec3(0.0f);
    }
};

}  // namespace engine
