// The primary pointer (left mouse button or first touch) as the frame sees it.
// Screen positions are in pixels with the origin at the lower-left corner, y up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    // Front ends report the pointer before the frame; a press and release between two frames
    // still counts as a press in the next frame.
    void SetPointer(bool pressed, Vec2 position) {
        if (pressed && !held_) down_ = true;
        if (!pressed && held_) up_ = true;
        held_ = pressed;
        position_ = position;
    }

    bool GetPointerDown() const { return down_; }
    bool GetPointer() const { return held_; }
    bool GetPointerUp() const { return up_; }
    Vec2 pointerPosition() const { return position_; }

    // Called by the scene at the end of every frame.
    void EndFrame() { down_ = up_ = false; }

private:
    Vec2 position_{0.0f};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

}  // namespace engine
