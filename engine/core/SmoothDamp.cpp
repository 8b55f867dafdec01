// A critically damped spring, integrated exactly for a constant goal over the step (with the
// usual rational approximation of the exponential), then kept from passing the goal.
#include "engine/core/SmoothDamp.h"

#include <cmath>

namespace engine {

namespace {

// exp(-x) for x >= 0, accurate enough for animation and cheap.
float DecayFactor(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (smoothTime <= 0.0f) {
        velocity = Vec3(0.0f);
        return target;
    }
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float decay = DecayFactor(omega * deltaTime);

    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (std::isfinite(maxChange) && length > maxChange) change *= maxChange / length;
    const Vec3 goal = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 next = goal + (change + temp) * decay;

    // Past the goal: stop there rather than swing back.
    if (glm::dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = Vec3(0.0f);
    }
    return next;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 v{velocity, 0.0f, 0.0f};
    const Vec3 next = SmoothDamp(Vec3{current, 0.0f, 0.0f}, Vec3{target, 0.0f, 0.0f}, v, smoothTime, deltaTime,
                                 maxSpeed);
    velocity = v.x;
    return next.x;
}

}  // namespace engine
