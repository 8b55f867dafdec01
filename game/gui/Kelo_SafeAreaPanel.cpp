// Safe-area anchors, applied once before the panel's first frame.
#include "game/gui/Kelo_SafeAreaPanel.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

// Anchors the object's rectangle to the display's safe area: Awake() finds or adds the rect
// transform, and Start() sets the anchors once from the display's size at that moment.
void Kelo_SafeAreaPanel::Awake() {
    engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<engine::RectTransform>();
    _rectTransform = *rt;
}

void Kelo_SafeAreaPanel::Start() { ApplySafeArea(); }

void Kelo_SafeAreaPanel::ApplySafeArea() {
    engine::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    const engine::Display& display = scene().display();
    const engine::Rect area = display.safeArea();
    const float w = static_cast<float>(display.width());
    const float h = static_cast<float>(display.height());
    // Anchors are fractions of the parent, so pixels are divided by the display size. On a 2000
    // high display, a safe area from 100 to 1900 gives 0.05 and 0.95.
    rt->anchorMin = {area.x / w, area.y / h};
    rt->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace game
