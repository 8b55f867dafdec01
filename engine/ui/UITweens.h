// Tweens of UI targets: a rect transform's anchored position and size, a canvas group's alpha
// and a slider's value. Each is tied to its component and reads its start value when it starts.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Slider;

// Anchored position.
Tween AnchorMove(RectTransform& target, Vec2 to, float duration);
// Size delta (the whole size for a rectangle whose anchors coincide).
Tween Resize(RectTransform& target, Vec2 to, float duration);
// Alpha of the group.
Tween Fade(CanvasGroup& target, float to, float duration);
// Slider value, clamped to its range as it moves.
Tween SliderValueTo(Slider& target, float to, float duration);

}  // namespace engine
