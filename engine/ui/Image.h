// A UI image: a coloured rectangle, either whole or filled horizontally up to a fraction.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image : public Component {
public:
    enum class Type { Simple, Filled };
    // Where a horizontal fill starts.
    enum class FillOrigin { Left, Right };

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Type type = Type::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Whether the image catches presses (and hides what lies below it from them).
    bool raycastTarget = true;
    // Whether a renderer may round the corners: pieces that tile into one shape (a QR code's
    // modules) must meet edge to edge.
    bool roundCorners = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The part of the full rectangle that is drawn.
    Rect VisibleRect(const Rect& full) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
