// A scene search whose answer is kept in the scene's context: the first live component of
// type T. A kept component stays the answer while it lives and its object is active; a kept
// "none" is checked again only against the components attached since. For lookups made many
// times a frame on a scene of many objects. (A component of type T that was already there,
// inactive, and is activated later is not noticed while the answer is none.)
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
T* FindCached(Scene& scene) {
    struct Found {
        bool searched = false;
        std::uint64_t checkedUpTo = 0;
        Ref<Component> component;
        T* found = nullptr;
    };
    Found& f = scene.context().Get<Found>();
    const Component* kept = f.component.get();
    if (f.found && kept && kept->gameObject().activeInHierarchy()) return f.found;
    if (!f.searched || f.found) {
        // First use, or the one kept has gone: the whole scene.
        f.found = scene.FindObjectOfType<T>();
    } else {
        f.found = nullptr;
        scene.ForEachAttachedSince(f.checkedUpTo, [&f](Component& c) {
            if (T* t = dynamic_cast<T*>(&c); t && c.gameObject().activeInHierarchy()) f.found = t;
        });
    }
    f.searched = true;
    f.checkedUpTo = scene.componentsAttached();
    f.component = Ref<Component>(dynamic_cast<Component*>(f.found));
    return f.found;
}

}  // namespace engine
