// The canvas scale factor: the smaller of the safe area's two ratios to the reference.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor(scene().display(), referenceResolution, minimumDpPerUnit);
}

float CanvasScaler::ScaleFactorFor(const Display& display, Vec2 reference, float minimumDpPerUnit) {
    const Rect safe = display.safeArea();
    // A degenerate reference or safe area would scale the UI away; keep one pixel per unit.
    if (reference.x <= 0.0f || reference.y <= 0.0f || safe.width <= 0.0f || safe.height <= 0.0f) return 1.0f;
    const float fit = std::min(safe.width / reference.x, safe.height / reference.y);
    return std::max(fit, std::max(minimumDpPerUnit, 0.0f) * display.pixelsPerDp());
}

}  // namespace engine
