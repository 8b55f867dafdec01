// The ease curves.
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

namespace {
float InPower(float p, int power) {
    float r = 1.0f;
    for (int i = 0; i < power; ++i) r *= p;
    return r;
}
// The in-curve turned half round: for p 0.25 and power 2 it gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float p, int power) { return 1.0f - InPower(1.0f - p, power); }
float InOutPower(float p, int power) {
    // Each half runs its curve over a rescaled 0..1 and covers half the way. For p 0.75 and power
    // 2, OutPower(0.5) is 0.75, so the result is 0.875.
    return p < 0.5f ? 0.5f * InPower(2.0f * p, power) : 0.5f + 0.5f * OutPower(2.0f * p - 1.0f, power);
}
}  // namespace

float Evaluate(Ease ease, float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::InQuad: return InPower(p, 2);
        case Ease::OutQuad: return OutPower(p, 2);
        case Ease::InOutQuad: return InOutPower(p, 2);
        case Ease::InCubic: return InPower(p, 3);
        case Ease::OutCubic: return OutPower(p, 3);
        case Ease::InOutCubic: return InOutPower(p, 3);
        case Ease::InQuart: return InPower(p, 4);
        case Ease::OutQuart: return OutPower(p, 4);
        case Ease::InOutQuart: return InOutPower(p, 4);
    }
    // Reached only by a value that is none of the enumerators; it then moves linearly.
    return p;
}

}  // namespace engine
