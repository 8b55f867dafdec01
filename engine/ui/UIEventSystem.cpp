// Hit-testing UI trees in reverse draw order and clicking the button hit.
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
// Turns pointer presses and keys into button clicks. Hit-testing and the search for a cancel
// button walk the draw order backwards, so what is drawn last answers first, and the keyboard
// reaches a button only if the same raycast finds it. Press and ReadKeys both end in Click, which
// notes the button in pressed_; Update releases such entries in a later frame, before it reads new
// input. Buttons are remembered as Refs and looked up again at each use, because a listener may
// destroy them.
bool CatchesPresses(const GameObject& o) {
    if (const auto* b = o.GetComponent<Button>(); b && b->enabled()) return true;
    if (const auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (const auto* l = o.GetComponent<TextLabel>(); l && l->enabled() && l->raycastTarget) return true;
    return false;
}

// The search starts at the object itself, so a press on a label inside a button finds that button.
// A disabled button is passed over in favour of an enabled one further up.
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
        // A group that lets raycasts through sends the search on to the next element below, while
        // an element passing all three tests ends it, button or not.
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
    // Taken before the click, since a listener may destroy the button; the caller then gets
    // nullptr instead of a dangling pointer.
    const Ref<Button> clicked(button);
    Click(*button);
    return clicked.get();
}

void UIEventSystem::Click(Button& button) {
    button.pressed = true;
    // Recorded before the listeners run: if one of them disables this component, OnDisable already
    // finds the entry and releases the button. Unscaled time lets the release come even while the
    // game's time scale is zero.
    pressed_.push_back({Ref<Button>(button), scene().time().unscaledTime()});
    button.onClick.Invoke();
}

bool UIEventSystem::Reachable(const Button& button) const {
    if (!button.IsInteractable()) return false;
    const auto* rt = button.gameObject().GetComponent<RectTransform>();
    if (!rt || !rt->isActiveAndEnabled()) return false;
    const Rect rect = rt->screenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    if (CanvasGroup::EffectiveAlpha(button.gameObject()) <= 0.0f) return false;
    // Covered by a popup or off the screen's UI, it is not where a finger could press it either.
    const GameObject* top = RaycastTop(rect.center());
    // A button's own image or label may be the topmost element, so the comparison is with the
    // button that element belongs to.
    return top && ButtonAtOrAbove(*top) == &button;
}

std::vector<Button*> UIEventSystem::ReachableButtons() const {
    std::vector<std::pair<Vec2, Button*>> found;
    for (Button* b : scene().ObjectsOfType<Button>())
        if (Reachable(*b)) found.emplace_back(b->gameObject().GetComponent<RectTransform>()->screenRect().center(), b);
    // Reading order: rows from the top (y grows upwards), a few pixels' slack for a row.
    StableSort(found, [](const auto& a, const auto& b) {
        // Centres at heights 300 and 297 differ by 3 and share a row, so x decides; 300 and 295
        // differ by 5, and the higher one comes first.
        if (std::abs(a.first.y - b.first.y) > 4.0f) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Button*> buttons;
    for (const auto& entry : found) buttons.push_back(entry.second);
    return buttons;
}

// focus_ is left alone when its button is covered, so the focus returns once the button can be
// reached again, unless it was moved or cleared meanwhile.
Button* UIEventSystem::focused() const {
    Button* b = focus_.get();
    return b && Reachable(*b) ? b : nullptr;
}

void UIEventSystem::MoveFocus(bool backwards) {
    const std::vector<Button*> buttons = ReachableButtons();
    if (buttons.empty()) {
        focus_ = {};
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused());
    const auto n = static_cast<std::ptrdiff_t>(buttons.size());
    std::ptrdiff_t next = 0;
    // Without a focused button, focused() is nullptr, which is not in the list. Going back adds n
    // - 1 to stay clear of negative indices: with 4 buttons, index 0 gives (0 + 3) % 4 = 3, and
    // forward from 3 gives 4 % 4 = 0.
    if (at == buttons.end())
        next = backwards ? n - 1 : 0;
    else
        next = ((at - buttons.begin()) + (backwards ? n - 1 : 1)) % n;
    focus_ = Ref<Button>(*buttons[static_cast<std::size_t>(next)]);
}

void UIEventSystem::ClearFocus() { focus_ = {}; }

// A question over a popup answers Escape before the popup under it.
Button* UIEventSystem::TopCancel() const {
    const std::vector<GameObject*> order = Canvas::ObjectsInDrawOrder(scene());
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Button* b = (*it)->GetComponent<Button>(); b && b->enabled() && b->cancel && Reachable(*b)) return b;
    return nullptr;
}

void UIEventSystem::ReadKeys() {
    Input& input = scene().input();
    if (input.TakeKeyDown(Key::Tab)) MoveFocus(false);
    if (input.TakeKeyDown(Key::BackTab)) MoveFocus(true);
    // Only looked at here and taken once a cancel button is found; otherwise Escape stays
    // available to other readers.
    if (input.GetKeyDown(Key::Escape))
        if (Button* cancel = TopCancel()) {
            input.TakeKeyDown(Key::Escape);
            // Cleared before the click, so that a focus set by a listener survives.
            focus_ = {};
            Click(*cancel);
            return;
        }
    Button* target = focused();
    if (!target) return;
    // Taken only with a focused button, so that without one the keys reach the board.
    const bool enter = input.TakeKeyDown(Key::Enter);
    // Both keys are taken before the test, as a short-circuit would leave Space behind when Enter
    // is down too. Together they make one click.
    const bool space = input.TakeKeyDown(Key::Space);
    if (enter || space) Click(*target);
}

// The ring follows the focus and shows only while the keyboard is in use.
void UIEventSystem::ShowFocus() {
    Button* shown = scene().input().keyboardInUse() ? focused() : nullptr;
    if (Button* old = ringed_.get(); old && old != shown) old->focused = false;
    if (shown) shown->focused = true;
    ringed_ = Ref<Button>(shown);
}

bool UIEventSystem::IsCurrent() const {
    // Only one event system reads the pointer, or a second one would click every button twice.
    for (UIEventSystem* es : scene().ObjectsOfType<UIEventSystem>())
        if (es->isActiveAndEnabled()) return es == this;
    return false;
}

void UIEventSystem::Update() {
    // Runs ahead of the IsCurrent check, so a system that is no longer the current one still lets
    // go of its buttons.
    ReleasePressed(false);
    if (!IsCurrent()) return;
    Input& input = scene().input();
    if (input.GetPointerDown()) Press(input.pointerPosition());
    ReadKeys();
    ShowFocus();
}

void UIEventSystem::OnDisable() {
    ReleasePressed(true);
    if (Button* old = ringed_.get()) old->focused = false;
    ringed_ = {};
}

void UIEventSystem::ReleasePressed(bool force) {
    const bool held = scene().input().GetPointer();
    const double now = scene().time().unscaledTime();
    std::erase_if(pressed_, [&](const Held& h) {
        Button* b = h.button.get();
        if (!b) return true;
        // Unless forced, a button stays pressed until the pointer is up and the minimum time has
        // passed, which also keeps a click by key visible.
        if (!force && (held || now - h.since < Button::kMinimumPressedSeconds)) return false;
        b->pressed = false;
        b->releasedAt = now;
        return true;
    });
}

}  // namespace engine
