// Calling a function on a component after some seconds of game time.
#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace game {

class ComponentExtensions {
public:
    // After time seconds of game time (following the time scale) calls theDelegate once, as a
    // task owned by me: when me is disabled, its object deactivated or destroyed before then,
    // the call does not happen. theDelegate must be set.
    static void Invoke(engine::Component& me, std::function<void()> theDelegate, float time);
};

}  // namespace game
