// The rotation that turns an object's forward axis (+z) toward a direction with its up axis as
// close to a given up as the direction allows.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// A zero direction gives no turn; a direction along up keeps the turn well defined by taking
// another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine
