// Sends pointer presses to UI buttons. Each frame a press of the primary pointer goes to the
// topmost UI element under it that catches presses (a button, or an image or label with
// raycastTarget set) and whose canvas groups all block raycasts; if that element is, or lies
// inside, an interactable button, the button is clicked. A caught press never falls through
// to what is drawn below. Disabling the component switches all UI input off.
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

    std::vector<Held> pressed_;
};

}  // namespace engine
