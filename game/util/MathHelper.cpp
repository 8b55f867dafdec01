// The math helpers, each following its formula step by step in single precision.
#include "game/util/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Computes angles, rotations, circle points and nearest points from the arguments alone, except
// that one MoveInCircle form reads the active scene's clock. Planar helpers work in x-y and write
// z as 0, while most 3D forms work in x-z and write y as 0. The angle helpers take an unsigned
// angle and add the sign themselves, and every quaternion made here is a turn about z.
constexpr Vec3 kZAxis{0.0f, 0.0f, 1.0f};

// The unsigned angle in degrees; 0 when either vector is too short to have a direction.
template <class V>
float UnsignedAngle(V from, V to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * MathHelper::Rad2Deg;
}

Quat RotationAboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), kZAxis); }

// The clamp of the toolbox: min wins when the bounds cross.
float ClampToRange(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace

// from1 and to1 must differ, as their difference is the divisor. Values outside the range
// extrapolate: 15 from [0, 10] onto [100, 200] gives 250.
float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float MathHelper::AngleBetween(Vec2 vec1, Vec2 vec2) {
    const float angle = UnsignedAngle(Vec2(1.0f, 0.0f), vec2 - vec1);
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(Vec3 vec1, Vec3 vec2) {
    const Vec3 d = vec2 - vec1;
    // z is left out of the angle and decides only its sign, so from the origin (0, -1, 0) gives 90
    // and (0, 1, -1) gives -90.
    const float angle = UnsignedAngle(Vec3(1.0f, 0.0f, 0.0f), Vec3(d.x, d.y, 0.0f));
    return vec2.z < vec1.z ? -angle : angle;
}

Vec3 MathHelper::DirectionTo(Vec3 from, Vec3 target) {
    const Vec3 d = target - from;
    const float length = glm::length(d);
    // Coinciding points have no direction; a NaN vector would spread silently.
    return length > 0.0f ? d / length : Vec3(0.0f);
}

// A quarter turn that keeps the x-y length and drops z: (0, 1, 5) becomes (1, 0, 0) with left and
// (-1, 0, 0) without.
Vec3 MathHelper::PerpendicularVector2D(Vec3 vector, bool left) {
    return left ? Vec3(vector.y, -vector.x, 0.0f) : Vec3(-vector.y, vector.x, 0.0f);
}

// Degrees, counterclockwise when positive: (1, 0, 0) by 90 becomes (0, 1, 0). The z part is
// unchanged.
Vec3 MathHelper::RotateDirectionByAngle(Vec3 direction, float angle) { return RotationAboutZ(angle) * direction; }

Quat MathHelper::LookAt2D(Vec3 from, Vec3 target) {
    // The difference runs from target to from, so it is the sprite's -y side that ends up facing
    // the target: a target straight above gives -90 - 90 = -180.
    return RotationAboutZ(std::atan2(from.y - target.y, from.x - target.x) * Rad2Deg - 90.0f);
}

float MathHelper::AngleOnCircle(Vec2 circleCenter, Vec2 pointOnCircle) {
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

// Measured from +x towards +z; the heights of both points are ignored.
float MathHelper::AngleOnCircle3D(Vec3 circleCenter, Vec3 point) {
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

Vec3 MathHelper::MoveInCircle(Vec3 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                              bool clockWise) {
    const engine::Scene* scene = engine::Scene::Active();
    // With no active scene no time passes, and the result is the point at angleOnCircle itself.
    const float deltaTime = scene ? scene->time().deltaTime() : 0.0f;
    return MoveInCircle(circleCenter, radius, angleOnCircle, angularVelocity, clockWise, deltaTime);
}

Vec3 MathHelper::MoveInCircle(Vec3 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                              bool clockWise, float deltaTime) {
    // The new angle is not handed back, so a caller that steps each frame must advance
    // angleOnCircle itself. Clockwise from angle 1 at velocity 2 for 0.5 s gives -1 + 1 = 0, the
    // point at +x.
    const float a = (clockWise ? -1.0f : 1.0f) * angularVelocity * deltaTime + angleOnCircle;
    return Vec3(circleCenter.x + std::cos(a) * radius, circleCenter.y + std::sin(a) * radius, 0.0f);
}

Vec3 MathHelper::MoveInCircleByAngle3D(Vec3 circleCenter, float startAngle, float angle) {
    const float a = startAngle + angle;
    // The radius is 1 and y is 0 rather than the centre's height.
    return Vec3(circleCenter.x + std::cos(a), 0.0f, circleCenter.z + std::sin(a));
}

Vec3 MathHelper::PointOnCircle(Vec3 circleCenter, float angle) {
    return Vec3(circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0.0f);
}

Vec3 MathHelper::PointOnCircle3D(Vec3 circleCenter, float angle) {
    return Vec3(circleCenter.x + std::cos(angle), 0.0f, circleCenter.z + std::sin(angle));
}

Vec3 MathHelper::RotateByAngle(Vec3 vector, float angle) {
    // Only the direction survives, not the length. A zero vector counts as pointing along +x,
    // since atan2(0, 0) is 0.
    const float b = std::atan2(vector.z, vector.x) + angle;
    return Vec3(std::cos(b), 0.0f, std::sin(b));
}

engine::Transform* MathHelper::GetClosest(Vec3 referencePoint, std::span<engine::Transform* const> objects,
                                          float maxDistance) {
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* candidate : objects) {
        if (!candidate) continue;
        const float distance = glm::distance(candidate->position(), referencePoint);
        if (distance < best && distance < maxDistance) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

Vec3 MathHelper::GetClosest(Vec3 referencePoint, std::span<const Vec3> objects) {
    const float inf = std::numeric_limits<float>::infinity();
    Vec3 closest(-inf, -inf, -inf);
    float best = inf;
    for (const Vec3& candidate : objects) {
        const float distance = glm::distance(candidate, referencePoint);
        // The strict comparison keeps the earlier of two equally near points.
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330;
    // 725 gives 5.
    const float r = std::fmod(eulerAngle, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

float MathHelper::ClampAngle(float angle, float min, float max) {
    // Counts the turns that carry the range's midpoint to within half a turn of angle. For 300 in
    // [-30, 30] that is floor(480 / 360) = 1, so the range becomes [330, 390] and the result 330,
    // not brought back below 360.
    const float turns = std::floor((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f);
    // Whole turns are counted as an integer; beyond what 360 x turns can hold in one, the float
    // product is the same value without the overflow.
    constexpr float kIntegerTurns = 5.0e6f;
    // 360 x 5,000,000 is 1.8 billion, still within a 32-bit int. A NaN fails the comparison and so
    // never reaches the integer cast.
    const float k = std::abs(turns) < kIntegerTurns ? static_cast<float>(360 * static_cast<int>(turns)) : 360.0f * turns;
    return ClampToRange(angle, k + min, k + max);
}

float MathHelper::RoundAngle(float angle, float anglePrecision) {
    // Written as a negation so that a NaN precision is turned away too; an infinite one would make
    // the products below NaN.
    if (!(anglePrecision > 0.0f) || !std::isfinite(anglePrecision)) return angle;
    const float lo = std::floor(angle / anglePrecision) * anglePrecision;
    const float hi = std::ceil(angle / anglePrecision) * anglePrecision;
    // A tie takes hi, the greater value, also below zero: with precision 5, 7.5 gives 10 and -7.5
    // gives -5.
    return std::abs(lo - angle) < std::abs(hi - angle) ? lo : hi;
}

Quat MathHelper::RoundRotation2D(Quat rotation, float anglePrecision) {
    // The z angle of the z-x-y Euler decomposition: the rotation of the x axis within the x-y plane.
    const glm::mat3 m = glm::mat3_cast(rotation);
    // glm indexes the column first, so these are the y components of the turned x and y axes, the
    // sine and cosine for a pure z turn.
    float z = std::atan2(m[0][1], m[1][1]) * Rad2Deg;
    // Must come before the rounding, which differs when the precision does not divide 360: with
    // 50, -10 would round to 0 but 350 stays 350.
    if (z < 0.0f) z += 360.0f;
    return RotationAboutZ(RoundAngle(z, anglePrecision));
}

}  // namespace game
