// The scene's object pool: copies of templates that are handed out, returned deactivated and
// handed out again, so that blocks and links are not rebuilt for every use.
//
// It is a scene system rather than a component: copies outlive whatever spawned them, any
// part of the scene can return one, and the pool goes with its scene. Each copy carries a
// small PooledCopy component naming its template. A copy that is destroyed instead of
// returned is simply forgotten.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Template.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Marks a copy made by the pool and says whether it is in the pool now.
class PooledCopy final : public Component {
public:
    explicit PooledCopy(TemplatePtr source) : source_(std::move(source)) {}
    const TemplatePtr& source() const { return source_; }
    bool inPool() const { return inPool_; }

private:
    friend class ObjectPool;
    TemplatePtr source_;
    bool inPool_ = false;
};

class ObjectPool final : public SceneSystem {
public:
    static constexpr int kPhase = phase::kLate;

    explicit ObjectPool(Scene& scene) : scene_(scene) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A copy of t at a world position and rotation under parent (a root for none), with the
    // template's scale, active. A returned copy is reused (re-parented, placed, re-activated;
    // it hears OnEnable again but not Awake); otherwise a fresh copy is made. A null template
    // gives nullptr and an error line.
    GameObject* Spawn(const TemplatePtr& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Takes a copy back at once: deactivated, moved to the root of the scene, kept for reuse.
    // Returning a copy twice does nothing; an object the pool did not make is left alone
    // with an error line.
    void Despawn(GameObject& copy);

    // Returned copies of t waiting for reuse (destroyed ones not counted).
    std::size_t pooledCount(const TemplatePtr& t) const;
    // Copies of t made so far that still exist, in use or pooled.
    std::size_t liveCount(const TemplatePtr& t) const;

    void Tick(Scene&) override {}

private:
    struct Shelf {
        // Held so that the key cannot be reused by another template at the same address.
        TemplatePtr source;
        std::vector<Ref<GameObject>> idle;
        std::vector<Ref<GameObject>> made;
        std::size_t compactedSize = 8;
    };
    GameObject* Reuse(Shelf& shelf);
    const Shelf* FindShelf(const TemplatePtr& t) const;

    Scene& scene_;
    std::map<const Template*, Shelf> shelves_;
};

}  // namespace engine
