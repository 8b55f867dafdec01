// Eases: how a tween's progress from 0 to 1 maps to the share of the way it has moved.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart };

// The ease of every tween that does not choose one. A quadratic ease-out starts at full speed
// and settles gently: pieces answer a tap without a visible lag, and short moves (a link
// sinking, a fade) still end softly instead of stopping dead.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// progress is clamped to [0, 1]; every ease maps 0 to 0 and 1 to 1 exactly.
float Evaluate(Ease ease, float progress);

}  // namespace engine
