// The UI in canvas draw order: images, sliders and labels laid out by their rect transforms.
#include "frontends/gl/UiCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace frontends::gl {

namespace {

// Turns the scene's canvases into a flat list of UiItems appended to frame.ui. CollectUi visits
// the objects in draw order and first settles a UiLook for each: its group alpha, and whether a
// button at or above it is held or springing back. The helpers then apply that look to rectangles,
// colours and font sizes, so that everything inside a button moves as one piece. For one object
// the pushes run focus ring, shadow, slider fill or image, then label, and each later item covers
// the earlier ones.
constexpr float kPressedScale = 0.95f;
// Multiplies red, green and blue only; Shaded leaves opacity to the group alpha.
constexpr float kPressedShade = 0.85f;
// A button stands on a soft shadow this far below it; held, it sinks most of the way onto it.
constexpr float kShadowDrop = 9.0f;
// At a scale of 1 a held button's shadow is dropped 9 - 6 = 3 pixels instead of 9.
constexpr float kPressedSink = 6.0f;
constexpr float kButtonShadowSoftness = 14.0f;
// Let go, the face springs back past its size and settles within this many seconds.
constexpr double kSpringSeconds = 0.25;
// The keyboard's focus: a gold ring around the button, as wide as a thick stroke.
constexpr float kFocusRing = 8.0f;
const engine::Color kFocusColour{1.0f, 0.77f, 0.19f, 1.0f};

// The look of a pressed button: the innermost pressed button at or above the object.
const engine::Button* PressedButton(const engine::GameObject& object) {
    // A button that is disabled, not interactable or simply not pressed does not end the walk, so
    // a pressed button further up still counts. SpringingButton differs: it decides at the first
    // button it meets.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const engine::Button* button = t->gameObject().GetComponent<engine::Button>();
        if (button != nullptr && button->isActiveAndEnabled() && button->pressed && button->IsInteractable())
            return button;
    }
    return nullptr;
}

// The centre may lie outside r, which then moves towards it as it shrinks. With x from 100 to 200,
// a centre at 150 and s = 0.95, the left edge lands on 150 - 50 * 0.95 = 102.5 and the width is
// 95.
engine::Rect ScaleAbout(const engine::Rect& r, engine::Vec2 centre, float s) {
    const engine::Vec2 min = centre + (r.min() - centre) * s;
    return {min.x, min.y, r.width * s, r.height * s};
}

// A rectangle within a pixel of the display's size counts as covering it and stays square. At
// uiScale 1, 300x100 reaches the 3:1 ratio and becomes a pill of radius 50, 200x100 gets a quarter
// of its short side, 25, and 400x200 is capped at 28.
float CornerRadius(const engine::Rect& r, int width, int height, float uiScale) {
    if (r.width >= float(width) - 1.0f && r.height >= float(height) - 1.0f) return 0.0f;
    const float shortSide = std::min(r.width, r.height);
    const float longSide = std::max(r.width, r.height);
    if (longSide >= shortSide * 3.0f) return shortSide * 0.5f;
    return std::min(shortSide * 0.25f, 28.0f * uiScale);
}

// Built afresh for each object. At most one of pressed and springing is set, because the release
// is only looked up when nothing is held; spring therefore stays 1 and sink 0 unless their own
// case applies.
struct UiLook {
    float alpha = 1.0f;
    float shade = 1.0f;
    const engine::Button* pressed = nullptr;
    // The button whose face springs back, with its scale now.
    const engine::Button* springing = nullptr;
    float spring = 1.0f;
    float sink = 0.0f;  // pixels down
};

// Damped: from the pressed size through a small overshoot to rest.
float SpringScale(double sinceRelease) {
    if (sinceRelease < 0.0 || sinceRelease >= kSpringSeconds) return 1.0f;
    const double t = sinceRelease;
    // At t = 0 this gives 1 - 0.05 = 0.95, the pressed scale, so letting go causes no jump. At
    // 0.08 s the cosine is -1 and the scale peaks near 1.01; by 0.25 s the swing left is about
    // 0.0003, so the cut to 1 cannot be seen.
    return static_cast<float>(1.0 - (1.0 - kPressedScale) * std::exp(-t / 0.05) * std::cos(6.2831853 * t / 0.16));
}

// The button a just-released face belongs to, at or above the object.
const engine::Button* SpringingButton(const engine::GameObject& object, double now) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const engine::Button* button = t->gameObject().GetComponent<engine::Button>();
        if (button == nullptr) continue;
        const double since = now - button->releasedAt;
        // A negative releasedAt means there is no release to animate.
        if (!button->pressed && button->releasedAt >= 0.0 && since < kSpringSeconds && button->isActiveAndEnabled())
            return button;
        // The nearest button settles the matter even when it is at rest, so an outer button's
        // spring does not move the contents of an inner one.
        return nullptr;
    }
    return nullptr;
}

engine::Color Shaded(engine::Color c, const UiLook& look) {
    return {c.r * look.shade, c.g * look.shade, c.b * look.shade, c.a * look.alpha};
}

// Scales about the button's centre, not r's own, so labels and icons keep their places on the
// face. A held button wins over a springing one, and without either r comes back untouched. The
// sink is subtracted because y grows upwards.
engine::Rect Placed(const engine::Rect& r, const UiLook& look) {
    const engine::Button* button = look.pressed != nullptr ? look.pressed : look.springing;
    if (button == nullptr) return r;
    const engine::RectTransform* buttonRect = button->gameObject().GetComponent<engine::RectTransform>();
    const engine::Vec2 centre = buttonRect != nullptr ? buttonRect->screenRect().center() : r.center();
    engine::Rect placed = ScaleAbout(r, centre, look.pressed != nullptr ? kPressedScale : look.spring);
    placed.y -= look.sink;
    return placed;
}

// Under a button's face: gone dark and tight while it is held down onto it.
void AddShadow(const engine::Rect& face, float radius, float uiScale, const UiLook& look, RenderFrame& frame) {
    // CollectUi passes the resting rectangle, not one from Placed, so the shadow neither shrinks
    // nor springs with the face.
    const bool held = look.pressed != nullptr;
    UiItem shadow;
    const float drop = (held ? kShadowDrop - kPressedSink : kShadowDrop) * uiScale;
    shadow.rect = {face.x, face.y - drop, face.width, face.height};
    shadow.color = {0.0f, 0.0f, 0.05f, (held ? 0.45f : 0.32f) * look.alpha};
    shadow.cornerRadius = radius;
    shadow.softness = (held ? 0.5f : 1.0f) * kButtonShadowSoftness * uiScale;
    frame.ui.push_back(shadow);
}

void AddSlider(const engine::Slider& slider, const engine::Image* image, const engine::Rect& rect, const UiLook& look,
               float radius, RenderFrame& frame) {
    const float share = slider.normalizedValue();
    if (share <= 0.0f) return;
    UiItem fill;
    // The filled part is cut from the resting rectangle before Placed, so it shrinks about the
    // button like the rest.
    fill.rect = Placed({rect.x, rect.y, rect.width * share, rect.height}, look);
    fill.color = Shaded(image != nullptr ? image->color : engine::Color(1.0f), look);
    // A short fill cannot carry the full radius: 10 pixels wide with a radius of 20, it is rounded
    // by 5.
    fill.cornerRadius = std::min(radius, fill.rect.width * 0.5f);
    frame.ui.push_back(fill);
}

void AddText(const engine::TextLabel& label, const engine::Rect& rect, const UiLook& look, RenderFrame& frame) {
    if (label.text.empty()) return;
    UiItem text;
    text.kind = UiItem::Kind::Text;
    text.rect = Placed(rect, look);
    text.text = label.text;
    // Text grows and shrinks with its rectangle's scale (the canvas's and a level-up swell's).
    const engine::RectTransform* rt = label.gameObject().GetComponent<engine::RectTransform>();
    // A mirrored object has a negative scale, which must not become a negative font size.
    const float scale = std::abs(rt != nullptr ? rt->screenScale().y : label.transform().lossyScale().y);
    // Placed scales only the rectangle, so the letters need the same factor here: size 40 at scale
    // 1.5 on a held button gives 40 * 1.5 * 0.95 = 57.
    text.fontSize = label.fontSize * scale * (look.pressed != nullptr ? kPressedScale : look.spring);
    text.color = Shaded(label.color, look);
    switch (label.alignment) {
        case engine::TextLabel::Alignment::Left: text.align = TextAlign::Left; break;
        case engine::TextLabel::Alignment::Center: text.align = TextAlign::Center; break;
        case engine::TextLabel::Alignment::Right: text.align = TextAlign::Right; break;
    }
    frame.ui.push_back(text);
}

}  // namespace

void CollectUi(engine::Scene& scene, RenderFrame& frame, int width, int height) {
    const float uiScale = engine::CanvasScaler::ScaleFactorFor(scene.display());
    // Read once for the whole pass, so a button's face and its label spring by the same amount.
    const double now = scene.time().unscaledTime();
    for (engine::GameObject* object : engine::Canvas::ObjectsInDrawOrder(scene)) {
        const engine::RectTransform* rt = object->GetComponent<engine::RectTransform>();
        if (rt == nullptr || !rt->isActiveAndEnabled()) continue;
        UiLook look;
        look.alpha = engine::CanvasGroup::EffectiveAlpha(*object);
        if (look.alpha <= 0.0f) continue;
        look.pressed = PressedButton(*object);
        if (look.pressed != nullptr) {
            look.shade = kPressedShade;
            look.sink = kPressedSink * uiScale;
        } else if ((look.springing = SpringingButton(*object, now)) != nullptr) {
            look.spring = SpringScale(now - look.springing->releasedAt);
        }
        const engine::Rect rect = rt->screenRect();
        if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
        const float radius = CornerRadius(rect, width, height, uiScale);
        if (const engine::Button* button = object->GetComponent<engine::Button>();
            button != nullptr && button->focused && button->isActiveAndEnabled()) {
            // Drawn under the button's face, so the face leaves only the ring showing.
            const float grow = kFocusRing * uiScale;
            UiItem ring;
            // Not passed through Placed, so the ring holds still while the face shrinks or springs
            // inside it. Adding the same width to the radius keeps the curves concentric: around a
            // 300x100 pill the ring is 316x116 with radius 58, again a pill.
            ring.rect = {rect.x - grow, rect.y - grow, rect.width + 2.0f * grow, rect.height + 2.0f * grow};
            ring.color = {kFocusColour.r, kFocusColour.g, kFocusColour.b, kFocusColour.a * look.alpha};
            ring.cornerRadius = radius + grow;
            frame.ui.push_back(ring);
        }

        const engine::Image* image = object->GetComponent<engine::Image>();
        // From here a disabled image counts as none: no shadow, no picture, and a slider on this
        // object fills in white.
        if (image != nullptr && !image->isActiveAndEnabled()) image = nullptr;
        // An image of half opacity or less casts no shadow, since the shadow would show through
        // the face.
        if (const engine::Button* button = object->GetComponent<engine::Button>();
            image != nullptr && button != nullptr && button->isActiveAndEnabled() && image->color.a > 0.5f)
            AddShadow(rect, radius, uiScale, look, frame);
        const engine::Slider* slider = object->GetComponent<engine::Slider>();
        if (slider != nullptr && slider->isActiveAndEnabled()) {
            AddSlider(*slider, image, rect, look, radius, frame);
        } else if (image != nullptr) {
            const engine::Rect visible = image->VisibleRect(rect);
            if (visible.width > 0.0f) {
                UiItem item;
                item.rect = Placed(visible, look);
                item.color = Shaded(image->color, look);
                // The radius comes from the full rectangle, so a partly visible image keeps its
                // corners until its visible width is too small for them.
                item.cornerRadius = image->roundCorners ? std::min(radius, visible.width * 0.5f) : 0.0f;
                frame.ui.push_back(item);
            }
        }
        const engine::TextLabel* label = object->GetComponent<engine::TextLabel>();
        if (label != nullptr && label->isActiveAndEnabled()) AddText(*label, rect, look, frame);
    }
}


}  // namespace frontends::gl
