// A UI button: its rect transform is the area that takes presses; a press runs its click
// event. The pressed flag is what the renderer shows as the pressed look.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Component {
public:
    UIEvent onClick;
    bool interactable = true;
    // Escape presses it (a popup's close or cancel), where it is reachable.
    bool cancel = false;

    // Set by the event system from the press until the pointer is released (at least
    // kMinimumPressedSeconds of real time, so a press from a script is visible too).
    bool pressed = false;
    static constexpr double kMinimumPressedSeconds = 0.1;
    // Real seconds of the scene when the last press let go (negative before any): the
    // renderer springs the face back from it.
    double releasedAt = -1.0;
    // Set by the event system while the keyboard's focus is on it and the keyboard is in use:
    // what the renderer shows as the focus ring.
    bool focused = false;

    // Reacts to input now: its own switch, enabled and active, and no canvas group above it
    // switched off.
    bool IsInteractable() const;
};

}  // namespace engine
