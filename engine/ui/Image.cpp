// Image fill.
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

// Cuts a horizontal strip from a rectangle by a clamped fraction.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::VisibleRect(const Rect& full) const {
    if (type == Type::Simple) return full;
    const float w = full.width * fillAmount_;
    // Width 200 at x 10, filled 0.25 from the right, starts at 160.
    const float x = fillOrigin == FillOrigin::Left ? full.x : full.x + full.width - w;
    return {x, full.y, w, full.height};
}

}  // namespace engine
