// Look rotation built from an orthonormal frame.
#include "engine/core/LookRotation.h"

#include <cmath>

namespace engine {

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return kIdentity;
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along up: any perpendicular up will do; pick one steadily.
        const Vec3 other = std::abs(f.z) < 0.9f ? kForward : kRight;
        right = glm::cross(other, f);
    }
    right = glm::normalize(right);
    const Vec3 realUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, f)));
}

}  // namespace engine
