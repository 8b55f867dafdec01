// The base of every behaviour attached to a scene object, and its life cycle.
//
// The scene calls, in this order and at these moments:
//   Awake        once, when the object is first active in the hierarchy (for objects built
//                from a template or in a build batch: after the whole batch is built)
//   OnEnable     each time the component becomes enabled and active in the hierarchy
//   Start        once, at the start of the first frame after it was first enabled
//   Update       every frame while enabled and active, from the frame after Start's
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, after OnDisable, when it or its object is destroyed
//   OnApplicationPause / OnApplicationQuit  when the front end reports them
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the moments between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }

    // Counts OnDisable calls; work tied to an enabled period (tasks) compares it to end itself.
    std::uint32_t disableCount() const { return disableCount_; }

    std::weak_ptr<const LifeToken> lifeToken() const { return token_; }

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and says so, and the scene then stops calling it: a board of
    // thousands of components pays each frame only for those that update.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    // The scene's side of the life cycle, each a no-op when the step is not due.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    bool inBuild() const;

    GameObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::uint32_t disableCount_ = 0;
    // Its place in the order of attachment, counted from 1.
    std::uint64_t attachSerial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool buildPending_ = false;
    bool updates_ = true;
};

}  // namespace engine
