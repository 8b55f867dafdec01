// Colliders are boxes and capsules; both kinds are collected object by object, then destroyed.
#include "extras/util/ComponentDestroyerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {

namespace {
// Gathers the box and capsule colliders of a tree first and destroys them afterwards, so that no
// object's component list changes while it is being walked.
bool IsCollider(const engine::Component& c) {
    return dynamic_cast<const engine::BoxCollider*>(&c) || dynamic_cast<const engine::CapsuleCollider*>(&c);
}

void CollectColliders(engine::Transform& t, std::vector<engine::Ref<engine::Component>>& out) {
    engine::GameObject& object = t.gameObject();
    // An inactive object ends the descent, so everything below it keeps its colliders too.
    if (object.destroyed() || !object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (!c->destroyed() && IsCollider(*c)) out.emplace_back(*c);
    for (engine::Transform* child : t.children()) CollectColliders(*child, out);
}
}  // namespace

void ComponentDestroyerScript::DestroyColliders() {
    childColliders.clear();
    if (engine::Transform* root = myObject.get()) CollectColliders(*root, childColliders);
    // The entries stay in the list after the run as Refs that no longer resolve, until the next
    // run clears them.
    for (const auto& collider : childColliders)
        if (engine::Component* c = collider.get()) scene().DestroyImmediate(*c);
}

}  // namespace game
