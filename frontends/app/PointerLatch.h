// The primary pointer as events tell it, read once a frame. A tap can start and end between two
// frames (a quick finger, a slow frame); the latch keeps such a press down for the next frame
// read, so the game always sees it pressed at least once and then released.
#pragma once

#include "engine/core/Math.h"

namespace frontends::app {

class PointerLatch {
public:
    struct Reading {
        bool pressed = false;
        engine::Vec2 position{0.0f};
    };

    void Press(engine::Vec2 position) {
        position_ = position;
        held_ = true;
        seen_ = false;
        releaseWanted_ = false;
    }
    void Move(engine::Vec2 position) {
        if (held_) position_ = position;
    }
    void Release(engine::Vec2 position) {
        if (!held_) return;
        // A release that lands before the frame saw the press keeps the press's position, so
        // the press and its release hit the same thing.
        if (seen_) position_ = position;
        releaseWanted_ = true;
    }
    // A cancelled touch (the browser took the gesture) ends the press like a release.
    void Cancel() { Release(position_); }

    // What this frame's step sees.
    Reading Read() {
        Reading reading{held_, position_};
        if (held_ && releaseWanted_ && seen_) {
            held_ = false;
            releaseWanted_ = false;
            reading.pressed = false;
        }
        seen_ = true;
        return reading;
    }

private:
    engine::Vec2 position_{0.0f};
    bool held_ = false;
    bool seen_ = false;
    bool releaseWanted_ = false;
};

}  // namespace frontends::app
