// The primary pointer (left mouse button or first touch) and the keys the game is played with,
// as the frame sees them. Screen positions are in pixels with the origin at the lower-left
// corner, y up.
#pragma once

#include <bitset>

#include "engine/core/Math.h"

namespace engine {

// The keys a front end passes on; the rest of the keyboard is not the game's.
enum class Key { Left, Right, Up, Down, Enter, Space, Tab, BackTab, Escape, Count };

class Input {
public:
    // Front ends report the pointer before the frame; a press and release between two frames
    // still counts as a press in the next frame. A press puts the keyboard aside.
    void SetPointer(bool pressed, Vec2 position) {
        if (pressed && !held_) {
            down_ = true;
            keyboardInUse_ = false;
        }
        if (!pressed && held_) up_ = true;
        held_ = pressed;
        position_ = position;
    }

    bool GetPointerDown() const { return down_; }
    bool GetPointer() const { return held_; }
    bool GetPointerUp() const { return up_; }
    Vec2 pointerPosition() const { return position_; }

    // A key went down (a held key's repeats count again), seen by the next frame.
    void PressKey(Key key) {
        keys_.set(Index(key));
        keyboardInUse_ = true;
    }
    bool GetKeyDown(Key key) const { return keys_.test(Index(key)); }
    // True once, for the first reader of this frame's press: one key does one thing.
    bool TakeKeyDown(Key key) {
        const bool down = GetKeyDown(key);
        keys_.reset(Index(key));
        return down;
    }
    // A key was pressed since the pointer last was: what shows the keyboard's cursor and focus.
    bool keyboardInUse() const { return keyboardInUse_; }

    // Called by the scene at the end of every frame.
    void EndFrame() {
        down_ = up_ = false;
        keys_.reset();
    }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    Vec2 position_{0.0f};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> keys_;
    bool keyboardInUse_ = false;
};

}  // namespace engine
