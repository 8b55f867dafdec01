// A weak handle of which each scene holds its own: the static "first one made" of a component
// type that registers itself. Reads and writes go to the current scene's context, so a
// second scene's component registers in its own scene instead of finding the first scene's.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"

namespace engine {

template <class T>
class SceneRef {
public:
    T* get() const { return Slot().ref.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    SceneRef& operator=(T& target) {
        Slot().ref = Ref<T>(target);
        return *this;
    }
    SceneRef& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    void reset() { Slot().ref.reset(); }

private:
    struct Held {
        Ref<T> ref;
    };
    static Held& Slot() { return SceneContext::Current().Get<Held>(); }
};

}  // namespace engine
