// The scene: owns every object, runs the frame, and holds the frame's clock, input, display,
// per-scene context and systems. One frame (Step) is: starts of new components, updates,
// systems in phase order (tasks, tweens and delayed calls), end-of-frame destruction.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneContext.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/StableSort.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that single-instance lookups search and whose context (events, single
    // instances, registries) code reaches: on this thread, the scene whose frame, life-cycle
    // call or Scope is running, else the most recently made one still alive.
    static Scene* Active();

    // Makes the scene active on this thread for the scope's life: how a front end or a test
    // that holds several scenes talks to one of them between frames. A scope of no scene
    // reaches the defaults that scenes made later start from, while others are alive.
    class Scope {
    public:
        explicit Scope(Scene& scene) : Scope(&scene) {}
        explicit Scope(Scene* scene);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Scene* previous_;
        bool wasScoped_;
    };

    SceneContext& context() { return context_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Display& display() { return display_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A fresh copy of the template at a world position and rotation under parent.
    GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);

    // Destroys at the end of this frame, or after delay seconds of game time.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Destroys now: OnDisable and OnDestroy run inside this call, references read as none at once.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // The first component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        AppendObjectsOfType(found);
        return found;
    }
    // The same list, kept from one call to the next while no object or component is made,
    // destroyed, activated, deactivated or re-parented: a tap's ray cast or a frame's draw
    // need not search the whole scene again. Valid until the scene next changes, so walk it
    // without making such changes.
    template <class T>
    const std::vector<T*>& ObjectsOfType() const {
        auto& slot = typeCaches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        auto& cache = static_cast<TypeCache<T>&>(*slot);
        if (cache.attachedSeen != componentsAttached_) TakeInAttached(cache);
        if (cache.version != structureVersion_) {
            cache.items.clear();
            for (T* t : cache.all)
                if (!t->destroyed() && !t->gameObject().destroyed() && t->gameObject().activeInHierarchy())
                    cache.items.push_back(t);
            cache.version = structureVersion_;
        }
        return cache.items;
    }
    // The first live object with that name, active or not.
    GameObject* Find(const std::string& name) const;

    // Objects made inside a build batch get Awake and OnEnable only when the outermost batch
    // ends, so that a factory can wire all references first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    class BuildBatch {
    public:
        explicit BuildBatch(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
        ~BuildBatch() { scene_.EndBuild(); }
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Scene& scene_;
    };

    // Advances one frame that lasted realSeconds.
    void Step(double realSeconds);
    // The app was paused or resumed; the app quits. Every live component hears of it.
    void SetPaused(bool paused);
    void Quit();

    // The scene's system of type T, made on first use.
    template <class T>
    T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& system = *owned;
        AddSystem(typeid(T), T::kPhase, std::move(owned));
        return system;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Is any system still busy (running tasks, tweens, delayed calls)?
    bool SystemsBusy() const;
    // What keeps them busy: a line for each running task, tween and delayed call.
    std::vector<std::string> PendingWork() const;
    // Components made or enabled since the last frame whose Start has not run yet; the
    // game's first start-up sequence waits here before the first frame.
    bool StartsPending() const { return !startQueue_.empty(); }

    std::size_t objectCount() const;
    // Counts every component ever attached: a lookup can keep what it found while it is unchanged.
    std::uint64_t componentsAttached() const { return componentsAttached_; }
    // Calls f with each live component attached after the count was `since`, newest first.
    template <class F>
    void ForEachAttachedSince(std::uint64_t since, F f) const {
        for (auto it = components_.rbegin(); it != components_.rend() && AttachSerial(**it) > since; ++it)
            if (!IsDestroyed(**it)) f(**it);
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Every component of one type still in memory, in the scene's order (objects as made, then
    // components as attached), grown by the components attached since it last looked and pruned
    // before destroyed ones are freed; and of those, the ones a search finds now.
    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
        virtual void PruneDestroyed() = 0;
        std::uint64_t attachedSeen = 0;
        std::uint64_t version = ~std::uint64_t{0};
    };
    template <class T>
    struct TypeCache final : TypeCacheBase {
        void PruneDestroyed() override {
            std::erase_if(all, [](const T* t) { return t->destroyed(); });
            version = ~std::uint64_t{0};
        }
        std::vector<T*> all;
        std::vector<T*> items;
    };
    template <class T>
    void TakeInAttached(TypeCache<T>& cache) const {
        const std::size_t before = cache.all.size();
        ForEachAttachedSince(cache.attachedSeen, [&cache](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) cache.all.push_back(t);
        });
        // Found newest first; a component attached to an older object belongs further up.
        std::reverse(cache.all.begin() + static_cast<std::ptrdiff_t>(before), cache.all.end());
        auto order = [](const T* a, const T* b) { return SceneOrderBefore(*a, *b); };
        StableSort(cache.all, order);
        cache.attachedSeen = componentsAttached_;
        cache.version = ~std::uint64_t{0};
    }
    static bool SceneOrderBefore(const Component& a, const Component& b);

    template <class T>
    void AppendObjectsOfType(std::vector<T*>& found) const {
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (!c->destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    }
    // Which objects and components are live and active in the hierarchy has changed.
    void NoteStructureChange() { ++structureVersion_; }

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueTime;
    };
    struct SystemEntry {
        int phase;
        std::unique_ptr<SceneSystem> system;
    };

    void OnComponentAttached(Component& c);
    void SetUpdaterLive(Component& c, bool live);
    // Drops the updaters that match (given each one and whether it is live), keeping the order.
    template <class Drop>
    void DropUpdaters(Drop drop);
    static std::uint64_t AttachSerial(const Component& c);
    static bool IsDestroyed(const Component& c);
    void QueueStart(Component& c) { startQueue_.push_back(&c); }
    void DestroyObjectNow(GameObject& o);
    void RunStarts();
    void RunUpdates();
    void RunSystems();
    void RunEndOfFrame();
    void Compact();
    void AddSystem(std::type_index type, int phase, std::unique_ptr<SceneSystem> system);

    // First, so that it outlives every object: components unsubscribe into it as they go.
    SceneContext context_;
    Time time_;
    Input input_;
    Display display_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The live components whose Update does something (all, until one shows it does not), in
    // the order they were attached, and beside them which are still live: one that goes
    // inactive leaves the list at the end of the frame and comes back in its place when it is
    // live again, so a frame pays nothing for the inactive ones (pooled copies, hidden
    // effects: thousands on a large board).
    std::vector<Component*> updaters_;
    std::vector<std::uint8_t> updaterLive_;
    // While the updates run: the place of the one updating, the end of those due this frame
    // and the last attachment before the frame's updates began.
    bool updating_ = false;
    std::size_t updateAt_ = 0;
    std::size_t updateEnd_ = 0;
    std::uint64_t updateLastSerial_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildPending_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SystemEntry> systems_;
    std::map<std::type_index, SceneSystem*> systemIndex_;
    std::uint64_t componentsAttached_ = 0;
    std::uint64_t objectsMade_ = 0;
    std::uint64_t structureVersion_ = 0;
    mutable std::map<std::type_index, std::unique_ptr<TypeCacheBase>> typeCaches_;
    int buildDepth_ = 0;
    bool needsCompaction_ = false;
    bool updatersIdle_ = false;
};

}  // namespace engine
