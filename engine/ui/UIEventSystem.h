// Sends pointer presses and keys to UI buttons. Each frame a press of the primary pointer goes
// to the topmost UI element under it that catches presses (a button, or an image or label with
// raycastTarget set) and whose canvas groups all block raycasts; if that element is, or lies
// inside, an interactable button, the button is clicked. A caught press never falls through
// to what is drawn below. Tab and Shift+Tab move the keyboard's focus over the reachable
// buttons (interactable and topmost at their centre) in reading order, Enter or Space clicks
// the focused one, and Escape the reachable cancel button. Disabling the component switches
// all UI input off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class GameObject;

class UIEventSystem : public Component {
public:
    // Dispatches a press at a screen point (pixels from the lower-left corner), as a finger
    // would; the headless driver calls it directly. Returns the button clicked, or nullptr
    // (disabled, nothing under the point, or the element hit does not click).
    Button* Press(Vec2 screenPoint);

    // The topmost element under the point that catches presses, or nullptr.
    GameObject* RaycastTop(Vec2 screenPoint) const;
    // Whether a press at the pointer's position now lands on the UI (so that it need not
    // also reach what lies behind the UI).
    bool IsPointerOverUI() const;

    // The buttons Tab visits now, top to bottom and left to right.
    std::vector<Button*> ReachableButtons() const;
    // The button with the keyboard's focus while it stays reachable, else nullptr.
    Button* focused() const;
    // Moves the focus to the next (or, backwards, the previous) reachable button, round from
    // the last to the first; from none, to the first (or last).
    void MoveFocus(bool backwards);
    // The keyboard turns to something else (the board): no button keeps the focus.
    void ClearFocus();

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Held {
        Ref<Button> button;
        double since;
    };
    bool IsCurrent() const;
    void ReleasePressed(bool force);
    void Click(Button& button);
    void ReadKeys();
    void ShowFocus();
    bool Reachable(const Button& button) const;
    Button* TopCancel() const;

    std::vector<Held> pressed_;
    Ref<Button> focus_;
    // The button whose ring shows.
    Ref<Button> ringed_;
};

}  // namespace engine
