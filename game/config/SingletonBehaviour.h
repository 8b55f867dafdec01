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
    static T& instance() {
        if (!_instance) _instance = FindInScene();
        if (!_instance) _instance = CreateEmergency();
        return *_instance;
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

    // A Ref reads as empty once the component or its object is destroyed.
    static inline engine::Ref<T> _instance;
};

}  // namespace game
