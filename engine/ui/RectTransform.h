// The placement of a UI rectangle inside its parent's rectangle: anchors, pivot, anchored
// position and size delta. Points "local" to a rect transform are measured from its pivot in
// its own units; screen points are pixels from the display's lower-left corner, y up.
//
// A root canvas's rectangle is the whole display with its pivot (by default the centre) as
// origin; its own anchors, position and size are ignored. A canvas scaler on it makes its
// units larger than pixels: the rectangle is then the display in those units. The rectangle's x and y scale of
// the object's transform scale it about its pivot; rotation plays no part in UI layout.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    // Fractions of the parent's rectangle: (0, 0) its lower-left, (1, 1) its upper-right.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle, as a fraction of its size, that the anchored position places.
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor reference point (the anchors' box at the pivot's fraction).
    Vec2 anchoredPosition{0.0f, 0.0f};
    // The size beyond the anchors' box: the whole size when both anchors coincide.
    Vec2 sizeDelta{100.0f, 100.0f};

    // The nearest rect transform up the hierarchy, or nullptr at the top of a UI tree.
    RectTransform* parentRectTransform() const;
    // A canvas at the top of its tree: it covers the display.
    bool coversDisplay() const;

    Vec2 size() const;
    // This rectangle in its own local space: its lower-left corner relative to the pivot.
    Rect rect() const;
    // The parent rectangle this one is laid out in, in the parent's local space (the display
    // from its lower-left corner when there is no parent rect transform).
    Rect parentRect() const;
    // The pivot's place in the parent's local space.
    Vec2 pivotInParent() const;
    // This rectangle in the parent's local space.
    Rect rectInParent() const;

    Vec2 LocalToScreenPoint(Vec2 local) const;
    // None when a scale of 0 somewhere up the chain leaves no point to map back to.
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screenPoint) const;
    // The pivot in screen pixels: the UI's "world position" under an overlay canvas.
    Vec2 pivotScreenPoint() const { return LocalToScreenPoint({0.0f, 0.0f}); }
    // The rectangle's bounds on the screen, in pixels.
    Rect screenRect() const;
    // Pixels on the screen per unit of this rectangle's local space (canvas scale and the
    // transforms' x and y scale together).
    Vec2 screenScale() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

private:
    Vec2 scale2D() const;
};

// The point of rt's local space (from its pivot) that lies under screenPoint, or none.
std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screenPoint);
// The screen point of a point in rt's local space.
Vec2 LocalPointToScreenPoint(const RectTransform& rt, Vec2 localPoint);

}  // namespace engine
