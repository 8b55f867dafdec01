// Handing out and taking back pooled copies.
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* ObjectPool::Spawn(const TemplatePtr& t, Vec3 position, Quat rotation, Transform* parent) {
    if (!t) {
        Log::Error("ObjectPool: cannot spawn a copy of no template");
        return nullptr;
    }
    Shelf& shelf = shelves_[t.get()];
    shelf.source = t;
    if (GameObject* reused = Reuse(shelf)) {
        Transform& tr = reused->transform();
        tr.SetParent(parent, false);
        tr.SetLocalScale(t->scale);
        tr.SetPositionAndRotation(position, rotation);
        if (PooledCopy* mark = reused->GetComponent<PooledCopy>()) mark->inPool_ = false;
        reused->SetActive(true);
        return reused;
    }
    // The marker joins the build batch so that it exists before the copy's own Awake runs.
    Scene::BuildBatch batch(scene_);
    GameObject& made = scene_.Instantiate(*t, position, rotation, parent);
    made.AddComponent<PooledCopy>(t);
    // Destroyed copies are dropped from the list whenever it has doubled, so they do not pile up
    // and a growing pool pays a constant amount per copy.
    if (shelf.made.size() >= 2 * shelf.compactedSize) {
        std::erase_if(shelf.made, [](const Ref<GameObject>& r) { return !r; });
        shelf.compactedSize = std::max<std::size_t>(shelf.made.size(), 8);
    }
    shelf.made.emplace_back(made);
    return &made;
}

GameObject* ObjectPool::Reuse(Shelf& shelf) {
    while (!shelf.idle.empty()) {
        Ref<GameObject> last = shelf.idle.back();
        shelf.idle.pop_back();
        // Destroyed while pooled, or about to be at the end of this frame: skip it.
        if (GameObject* o = last.get(); o && !o->destroyed() && !o->destroyQueued()) return o;
    }
    return nullptr;
}

void ObjectPool::Despawn(GameObject& copy) {
    if (copy.destroyed()) return;
    PooledCopy* mark = copy.GetComponent<PooledCopy>();
    if (!mark || !mark->source_) {
        Log::Error("ObjectPool: \"" + copy.name() + "\" was not made by the pool and is not taken back");
        return;
    }
    if (mark->inPool_) return;
    mark->inPool_ = true;
    copy.SetActive(false);
    // A pooled copy must not go down with the parent it was last used under.
    copy.transform().SetParent(nullptr, true);
    shelves_[mark->source_.get()].idle.emplace_back(copy);
}

const ObjectPool::Shelf* ObjectPool::FindShelf(const TemplatePtr& t) const {
    auto it = shelves_.find(t.get());
    return it == shelves_.end() ? nullptr : &it->second;
}

std::size_t ObjectPool::pooledCount(const TemplatePtr& t) const {
    const Shelf* shelf = FindShelf(t);
    if (!shelf) return 0;
    return static_cast<std::size_t>(std::count_if(shelf->idle.begin(), shelf->idle.end(),
                                                  [](const Ref<GameObject>& r) { return r && !r->destroyed(); }));
}

std::size_t ObjectPool::liveCount(const TemplatePtr& t) const {
    const Shelf* shelf = FindShelf(t);
    if (!shelf) return 0;
    return static_cast<std::size_t>(std::count_if(shelf->made.begin(), shelf->made.end(),
                                                  [](const Ref<GameObject>& r) { return r && !r->destroyed(); }));
}

}  // namespace engine
