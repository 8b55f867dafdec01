// The engine's smooth-damp step: a critically damped spring toward a moving goal, carried from
// frame to frame by a velocity the caller keeps.
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace engine {

// One step of deltaTime seconds from current toward target, reaching it in roughly smoothTime
// seconds without overshooting. velocity is read and written. maxSpeed caps the speed in units
// per second. A smoothTime of zero or less jumps to the target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
