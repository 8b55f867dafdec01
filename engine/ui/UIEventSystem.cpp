// Hit-testing UI trees in reverse draw order and clicking the button hit.
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
bool CatchesPresses(const GameObject& o) {
    if (const auto* b = o.GetComponent<Button>(); b && b->enabled()) return true;
    if (const auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (const auto* l = o.GetComponent<TextLabel>(); l && l->enabled() && l->raycastTarget) return true;
    return false;
}

Button* ButtonAtOrAbove(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}
}  // namespace

GameObject* UIEventSystem::RaycastTop(Vec2 screenPoint) const {
    const std::vector<GameObject*> order = Canvas::ObjectsInDrawOrder(scene());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& o = **it;
        if (!CatchesPresses(o)) continue;
        const auto* rt = o.GetComponent<RectTransform>();
        if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(o)) continue;
        return &o;
    }
    return nullptr;
}

bool UIEventSystem::IsPointerOverUI() const { return RaycastTop(scene().input().pointerPosition()) != nullptr; }

Button* UIEventSystem::Press(Vec2 screenPoint) {
    if (!isActiveAndEnabled()) return nullptr;
    GameObject* hit = RaycastTop(screenPoint);
    Button* button = hit ? ButtonAtOrAbove(*hit) : nullptr;
    if (!button || !button->IsInteractable()) return nullptr;
    button->pressed = true;
    pressed_.push_back({Ref<Button>(button), scene().time().unscaledTime()});
    const Ref<Button> clicked(button);
    button->onClick.Invoke();
    return clicked.get();
}

bool UIEventSystem::IsCurrent() const {
    // Only one event system reads the pointer, or a second one would click every button twice.
    for (UIEventSystem* es : scene().ObjectsOfType<UIEventSystem>())
        if (es->isActiveAndEnabled()) return es == this;
    return false;
}

void UIEventSystem::Update() {
    ReleasePressed(false);
    Input& input = scene().input();
    if (input.GetPointerDown() && IsCurrent()) Press(input.pointerPosition());
}

void UIEventSystem::OnDisable() { ReleasePressed(true); }

void UIEventSystem::ReleasePressed(bool force) {
    const bool held = scene().input().GetPointer();
    const double now = scene().time().unscaledTime();
    std::erase_if(pressed_, [&](const Held& h) {
        Button* b = h.button.get();
        if (!b) return true;
        if (!force && (held || now - h.since < Button::kMinimumPressedSeconds)) return false;
        b->pressed = false;
        return true;
    });
}

}  // namespace engine
