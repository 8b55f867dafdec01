// Tweens of a transform's placement: world or local position (all axes or one) and local x
// scale. Each is tied to the transform's object and reads its start value when it starts.
// Other targets (UI) plug in the same way: a getter, a setter and the target's life token
// handed to TweenService::To.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// World position.
Tween Move(Transform& target, Vec3 to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);

// Local position.
Tween LocalMove(Transform& target, Vec3 to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);

// Local scale along x only.
Tween ScaleX(Transform& target, float to, float duration);

}  // namespace engine
