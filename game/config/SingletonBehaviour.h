// Base of the components the game has exactly one of: instance() finds the one in the scene
// or, failing that, makes an emergency one so callers always get a usable component.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

// T names itself through a static kTypeName (C++ cannot tell a class its own name), e.g.
//   class AudioManager : public SingletonBehaviour<AudioManager> {
//   public: static constexpr std::string_view kTypeName = "AudioManager"; ... };
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // The current scene's one: each scene finds or makes its own.
    static T& instance() {
        engine::Ref<T>& known = _instance();
        if (!known) known = FindInScene();
        if (!known) known = CreateEmergency();
        return *known;
    }

private:
    static engine::Scene& ActiveScene() {
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) throw std::logic_error(std::string(T::kTypeName) + ".instance read with no scene alive");
        return *scene;
    }
    static engine::Ref<T> FindInScene() { return engine::Ref<T>(ActiveScene().template FindObjectOfType<T>()); }
    static engine::Ref<T> CreateEmergency() {
        engine::GameObject& object = ActiveScene().CreateObject(std::string(T::kTypeName) + "_EMERGENCY_SINGLETON");
        return engine::Ref<T>(object.template AddComponent<T>());
    }

    // The known component, kept in the scene's context. A Ref reads as empty once the
    // component or its object is destroyed.
    struct Known {
        engine::Ref<T> ref;
    };
    static engine::Ref<T>& _instance() { return ActiveScene().context().template Get<Known>().ref; }
};

}  // namespace game
