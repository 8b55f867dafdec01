// Anchor layout of UI rectangles and their mapping to and from screen pixels.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Derives each rectangle from its parent's on every call, with nothing cached, so a changed anchor
// or scale counts at once. Sizes come down from the display through parentRect, while
// LocalToScreenPoint climbs the same chain to pixels and ScreenToLocalPoint undoes it from the
// top. A canvas at the top skips the anchor arithmetic and takes its scale from its scaler.
Rect DisplayRect(Scene& scene) {
    return {0.0f, 0.0f, float(scene.display().width()), float(scene.display().height())};
}

float CanvasScale(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    // Callers divide by this, so it must stay above 0.
    return s > 0.0f ? s : 1.0f;
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

bool RectTransform::coversDisplay() const {
    // Both tests matter: a nested canvas is laid out by its anchors, and so is a topmost rectangle
    // without a canvas, against the display.
    return parentRectTransform() == nullptr && gameObject().GetComponent<Canvas>() != nullptr;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = parentRectTransform()) return p->rect();
    return DisplayRect(scene());
}

Vec2 RectTransform::size() const {
    if (coversDisplay()) {
        const Rect d = DisplayRect(scene());
        // A 1080 x 1920 display at scale 1.5 is 720 x 1280 units.
        return Vec2{d.width, d.height} / CanvasScale(gameObject());
    }
    const Rect p = parentRect();
    // In a parent 400 wide, anchors 0.25 to 0.75 with a sizeDelta of 20 give a width of 220.
    return (anchorMax - anchorMin) * Vec2{p.width, p.height} + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::pivotInParent() const {
    const Rect p = parentRect();
    const Vec2 parentSize{p.width, p.height};
    // The parent is the display in pixels here, so the offset is not divided by the canvas scale.
    if (coversDisplay()) return p.min() + pivot * parentSize;
    const Vec2 boxMin = p.min() + anchorMin * parentSize;
    const Vec2 boxMax = p.min() + anchorMax * parentSize;
    // With the parent spanning -200 to 200, those anchors box -100 to 100, and a centred pivot
    // lands at 0 plus anchoredPosition.
    return boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
}

Rect RectTransform::rectInParent() const {
    const Rect r = rect();
    const Vec2 at = pivotInParent() + r.min();
    return {at.x, at.y, r.width, r.height};
}

Vec2 RectTransform::scale2D() const {
    if (coversDisplay()) return Vec2{CanvasScale(gameObject())};
    const Vec3 s = transform().localScale();
    return {s.x, s.y};
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
    // Scaling comes before the shift, which keeps the pivot fixed.
    const Vec2 inParent = pivotInParent() + scale2D() * local;
    if (const RectTransform* p = parentRectTransform()) return p->LocalToScreenPoint(inParent);
    return inParent;
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
    std::optional<Vec2> inParent = screenPoint;
    if (const RectTransform* p = parentRectTransform()) inParent = p->ScreenToLocalPoint(screenPoint);
    const Vec2 s = scale2D();
    // An empty result from an ancestor passes down, and a zero scale here would divide by zero
    // below.
    if (!inParent || s.x == 0.0f || s.y == 0.0f) return std::nullopt;
    return (*inParent - pivotInParent()) / s;
}

Rect RectTransform::screenRect() const {
    const Rect r = rect();
    const Vec2 a = LocalToScreenPoint(r.min());
    const Vec2 b = LocalToScreenPoint(r.max());
    // A negative scale mirrors the corners, so they are put in order again.
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::screenScale() const {
    const Vec2 own = scale2D();
    if (const RectTransform* p = parentRectTransform()) return own * p->screenScale();
    return own;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocalPoint(screenPoint);
    return local && rect().Contains(*local);
}

std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screenPoint) {
    return rt.ScreenToLocalPoint(screenPoint);
}

Vec2 LocalPointToScreenPoint(const RectTransform& rt, Vec2 localPoint) { return rt.LocalToScreenPoint(localPoint); }

}  // namespace engine
