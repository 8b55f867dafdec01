// Children found the long way: the whole subtree in depth-first order, then those whose parent
// is the given transform, which keeps the listing's active-in-hierarchy rule in one place.
#include "game/util/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
void CollectSubtree(engine::Transform& t, bool includeInactive, std::vector<engine::Transform*>& out) {
    if (t.gameObject().destroyed()) return;
    if (!includeInactive && !t.gameObject().activeInHierarchy()) return;
    out.push_back(&t);
    for (engine::Transform* child : t.children()) CollectSubtree(*child, includeInactive, out);
}
}  // namespace

std::vector<engine::Transform*> TransformExtensions::Kelo_GetFirstLevelChildren(engine::Transform& parent,
                                                                                bool includeInactive) {
    std::vector<engine::Transform*> subtree;
    CollectSubtree(parent, includeInactive, subtree);
    std::vector<engine::Transform*> children;
    for (engine::Transform* t : subtree)
        if (t->parent() == &parent) children.push_back(t);
    return children;
}

}  // namespace game
