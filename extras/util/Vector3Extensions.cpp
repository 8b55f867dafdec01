// Cell rounding with banker's halves.
#include "extras/util/Vector3Extensions.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

// Nearest integer, halves to even (the default rounding mode); out-of-range values saturate and
// NaN gives 0 instead of an undefined conversion.
int RoundToInt(float x) {
    if (std::isnan(x)) return 0;
    const float r = std::nearbyint(x);
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

float HoldOffset(float coordinate, int previous, float minOffset) {
    const float moved = coordinate - static_cast<float>(previous);
    if (moved > 0.5f) return -minOffset;
    if (moved < -0.5f) return minOffset;
    return 0.0f;
}

}  // namespace

glm::ivec3 Vector3Extensions::RoundVector3ToInt(engine::Vec3 v) {
    return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)};
}

glm::ivec3 Vector3Extensions::RoundVector3ToIntWithMinOffset(engine::Vec3 v, glm::ivec3 prevTilePos, float minOffset) {
    return {RoundToInt(v.x + HoldOffset(v.x, prevTilePos.x, minOffset)), RoundToInt(v.y),
            RoundToInt(v.z + HoldOffset(v.z, prevTilePos.z, minOffset))};
}

}  // namespace game
