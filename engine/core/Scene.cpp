// The scene's frame and the object life cycle.
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// Per thread: a scene runs on the thread that made it, and several threads may each run one.
thread_local std::vector<Scene*> liveScenes;
// Means something only while scoped is true; null is then a real choice, a scope of no scene.
thread_local Scene* scopedScene = nullptr;
thread_local bool scoped = false;
}  // namespace

// Saves both values, so that nested scopes unwind one by one; they must end in reverse order on
// the thread that made them.
Scene::Scope::Scope(Scene* scene) : previous_(scopedScene), wasScoped_(scoped) {
    scopedScene = scene;
    scoped = true;
}

Scene::Scope::~Scope() {
    scopedScene = previous_;
    scoped = wasScoped_;
}

Scene::Scene() {
    // Inherits before the scene joins liveScenes, so the defaults are in place by the time Active
    // can return it.
    context_.InheritFrom(SceneContext::Defaults());
    liveScenes.push_back(this);
}

Scene::~Scene() {
    Scope active(*this);
    // Components hear OnDisable and OnDestroy while the systems still exist; then the systems
    // go (ending their tasks and tweens), and only then is the memory freed.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Only live roots are destroyed here, as DestroyObjectNow reaches the children itself. The
        // index loop copes with objects_ growing when a handler creates an object.
        GameObject& o = *objects_[i];
        if (!o.destroyed() && o.transform().parent() == nullptr) DestroyObjectNow(o);
    }
    systemIndex_.clear();
    systems_.clear();
    components_.clear();
    updaters_.clear();
    updaterLive_.clear();
    objects_.clear();
    std::erase(liveScenes, this);
}

Scene* Scene::Active() {
    // A scope of no scene returns null here instead of falling back to the newest scene.
    if (scoped) return scopedScene;
    return liveScenes.empty() ? nullptr : liveScenes.back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    NoteStructureChange();
    GameObject& o = *objects_.back();
    // Serials start at 1 and rise in the order objects are appended, so comparing serials gives
    // the same order as walking objects_.
    o.serial_ = ++objectsMade_;
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    // Declared before the batch, so it is destroyed after it: the Awake and OnEnable calls made as
    // the batch ends still find this scene active. Unless an outer batch is open, they have run by
    // the time the caller gets the root.
    Scope active(*this);
    BuildBatch batch(*this);
    GameObject& root = CreateObject(t.name, parent);
    root.transform().SetLocalScale(t.scale);
    root.transform().SetPositionAndRotation(position, rotation);
    if (t.build) t.build(root);
    return root;
}

GameObject& Scene::Instantiate(const Template& t, Transform* parent) {
    Scope active(*this);
    BuildBatch batch(*this);
    GameObject& root = CreateObject(t.name, parent);
    root.transform().SetLocalScale(t.scale);
    if (t.build) t.build(root);
    return root;
}

std::uint64_t Scene::AttachSerial(const Component& c) { return c.attachSerial_; }

// The object's age decides first, then the order of attachment. A component with serial 9 on
// object 1 comes before one with serial 4 on object 2.
bool Scene::SceneOrderBefore(const Component& a, const Component& b) {
    const std::uint64_t oa = a.gameObject().serial_, ob = b.gameObject().serial_;
    return oa != ob ? oa < ob : a.attachSerial_ < b.attachSerial_;
}

bool Scene::IsDestroyed(const Component& c) { return c.destroyed(); }

void Scene::OnComponentAttached(Component& c) {
    // Rising serials and appending at the end keep updaters_ sorted by serial, which the binary
    // search in SetUpdaterLive relies on.
    c.attachSerial_ = ++componentsAttached_;
    NoteStructureChange();
    components_.push_back(&c);
    updaters_.push_back(&c);
    // Every attachment adds to both lists, since updaters_ and updaterLive_ share indices. The
    // entry starts as not live, and RunUpdates skips it until SetUpdaterLive marks it.
    updaterLive_.push_back(0);
    if (buildDepth_ > 0) {
        c.buildPending_ = true;
        buildPending_.push_back(&c);
        return;
    }
    c.RunAwake();
    c.RunEnable();
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Taken out first: an Awake that builds more runs its own batch.
    std::vector<Component*> pending;
    pending.swap(buildPending_);
    // All flags are cleared before the first Awake runs, so no component of this batch still
    // counts as pending while another one wakes.
    for (Component* c : pending) c->buildPending_ = false;
    for (Component* c : pending) {
        // An earlier Awake in this batch may have destroyed this one. The pointer is still
        // readable, because memory is freed only in Compact or with the scene.
        if (c->destroyed()) continue;
        c->RunAwake();
        c->RunEnable();
    }
}

void Scene::Destroy(GameObject& object, float delay) {
    if (object.destroyed()) return;
    if (delay > 0.0f) {
        // Held by Ref, not by pointer, since the object may be destroyed and freed before its time
        // comes. At time 2.0 a delay of 1.5 gives a due time of 3.5.
        delayedDestroys_.push_back({Ref<GameObject>(object), {}, time_.time() + delay});
        return;
    }
    // The flag keeps an object from being queued twice. A delayed request does not set it, so a
    // later call without delay still takes effect first.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component, float delay) {
    if (component.destroyed()) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({{}, Ref<Component>(component), time_.time() + delay});
        return;
    }
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyObjectNow(object); }

void Scene::DestroyImmediate(Component& component) {
    if (component.destroyed()) return;
    component.RunDestroy();
    // The component stays in its object's list until Compact, which looks for dead components only
    // in objects with this flag.
    component.gameObject().hasDeadComponents_ = true;
    needsCompaction_ = true;
}

void Scene::DestroyObjectNow(GameObject& o) {
    if (o.destroyed_) return;
    // Set before any handler runs, so a handler that destroys this object again returns at the
    // check above.
    o.destroyed_ = true;
    NoteStructureChange();
    // Children first, so a parent's OnDestroy sees its subtree already gone.
    const std::vector<Transform*> children = o.transform().children();
    for (Transform* child : children) DestroyObjectNow(child->gameObject());
    for (auto& c : o.components_) c->RunDestroy();
    o.transform().DetachFromParent();
    // From here a Ref to the object reads as none. It comes after the handlers, and the memory
    // itself stays until Compact.
    o.token_.reset();
    needsCompaction_ = true;
}

// Scans in creation order, so among objects sharing a name the oldest live one is returned.
GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Step(double realSeconds) {
    Scope active(*this);
    // The clock moves first, so starts, updates, systems and delayed destruction all work from the
    // new time.
    time_.Advance(realSeconds);
    RunStarts();
    RunUpdates();
    RunSystems();
    RunEndOfFrame();
    input_.EndFrame();
}

void Scene::RunStarts() {
    // Components enabled during these Starts wait for the next frame.
    std::vector<Component*> due;
    due.swap(startQueue_);
    for (Component* c : due) {
        // Cleared before the checks, so that a component skipped here as inactive is no longer
        // marked as queued. Without this it would look queued while being in no queue.
        c->startQueued_ = false;
        if (c->destroyed() || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdates() {
    // Components added during the updates have not started yet and are skipped by the check.
    updating_ = true;
    // The end is fixed now, so components appended during the loop lie beyond it. Only
    // SetUpdaterLive moves it, when it puts an older component back.
    updateEnd_ = updaters_.size();
    updateLastSerial_ = componentsAttached_;
    for (updateAt_ = 0; updateAt_ < updateEnd_; ++updateAt_) {
        if (!updaterLive_[updateAt_]) continue;
        Component* c = updaters_[updateAt_];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        c->Update();
        // Only noted here: removing the entry now would shift the ones still to be updated.
        // Compact drops it at the end of the frame.
        if (!c->updates_) updatersIdle_ = true;
    }
    updating_ = false;
}

void Scene::RunSystems() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Tick(*this);
}

void Scene::RunEndOfFrame() {
    const double now = time_.time();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        // An entry due exactly now is carried out. Destroy without a delay puts the target in the
        // queues emptied below, so it goes in this same frame; a target already gone just loses
        // its entry.
        if (d.dueTime > now) {
            ++i;
            continue;
        }
        if (GameObject* o = d.object.get()) Destroy(*o);
        if (Component* c = d.component.get()) Destroy(*c);
        delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // OnDestroy handlers may queue more destruction; it all happens in this frame.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round works on a swapped-out list, so handlers can queue more without disturbing
        // the loop; the outer loop then picks those up.
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) DestroyImmediate(*c);
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) DestroyObjectNow(*o);
    }
    Compact();
}

void Scene::SetUpdaterLive(Component& c, bool live) {
    // Finds the component's place by serial, whether it is still listed or was dropped by an
    // earlier Compact.
    const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), c.attachSerial_,
                                     [](const Component* u, std::uint64_t serial) { return u->attachSerial_ < serial; });
    const auto i = static_cast<std::size_t>(at - updaters_.begin());
    if (at != updaters_.end() && *at == &c) {
        updaterLive_[i] = live ? 1 : 0;
        if (!live) updatersIdle_ = true;
        return;
    }
    if (!live || !c.updates_ || c.destroyed()) return;
    updaters_.insert(at, &c);
    updaterLive_.insert(updaterLive_.begin() + static_cast<std::ptrdiff_t>(i), 1);
    if (!updating_) return;
    // Back in its place as if it had never left: the one updating keeps its turn, and one
    // that was there when the updates began still has its turn if it lies ahead.
    if (i <= updateAt_) ++updateAt_;
    if (c.attachSerial_ <= updateLastSerial_) ++updateEnd_;
}

// Closes the gaps in both lists in one pass. If the second of three entries matches, the third
// moves to index 1 and both lists shrink to two.
template <class Drop>
void Scene::DropUpdaters(Drop drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (drop(c, updaterLive_[i] != 0)) continue;
        updaters_[kept] = c;
        updaterLive_[kept] = updaterLive_[i];
        ++kept;
    }
    updaters_.resize(kept);
    updaterLive_.resize(kept);
}

void Scene::Compact() {
    // The cheap case, when nothing was destroyed: only the updater lists are trimmed. The full
    // pass below does the same trimming itself.
    if (updatersIdle_ && !needsCompaction_) {
        DropUpdaters([](const Component* c, bool live) { return !live || !c->updates_; });
        updatersIdle_ = false;
    }
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // The caches read destroyed() through raw pointers, so they are pruned before anything is
    // freed.
    for (auto& [type, cache] : typeCaches_) cache->PruneDestroyed();
    // Lists of raw pointers first, while every component is still in memory.
    auto dead = [](Component* c) { return c->destroyed(); };
    std::erase_if(components_, dead);
    DropUpdaters([](const Component* c, bool live) { return !live || c->destroyed() || !c->updates_; });
    updatersIdle_ = false;
    std::erase_if(startQueue_, dead);
    for (auto& o : objects_) {
        // A destroyed object is skipped because its components go with it when objects_ is pruned,
        // which has to come last.
        if (!o->hasDeadComponents_ || o->destroyed()) continue;
        std::erase_if(o->components_, [](const auto& c) { return c->destroyed(); });
        o->hasDeadComponents_ = false;
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed(); });
}

void Scene::SetPaused(bool paused) {
    Scope active(*this);
    // The count is taken first, so components attached by a handler are not called in this round.
    // Inactive or disabled ones are not called either.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationPause(paused);
}

void Scene::Quit() {
    Scope active(*this);
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationQuit();
}

void Scene::AddSystem(std::type_index type, int phase, std::unique_ptr<SceneSystem> system) {
    systemIndex_[type] = system.get();
    // upper_bound places a new system after those of equal phase, so they tick in the order they
    // were made: adding phase 2 to phases 1, 2, 3 puts it just before 3.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), phase,
                               [](int p, const SystemEntry& e) { return p < e.phase; });
    systems_.insert(at, SystemEntry{phase, std::move(system)});
}

bool Scene::SystemsBusy() const {
    return std::any_of(systems_.begin(), systems_.end(), [](const SystemEntry& e) { return e.system->Busy(); });
}

std::vector<std::string> Scene::PendingWork() const {
    std::vector<std::string> lines;
    for (const SystemEntry& e : systems_) e.system->DescribePending(lines);
    return lines;
}

// Counts instead of taking the size, as destroyed objects stay in objects_ until Compact.
std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed(); }));
}

}  // namespace engine
