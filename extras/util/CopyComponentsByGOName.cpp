// Copying by name: both trees are listed once, then each source object's components are
// added, setting by setting, to every destination object of its name.
#include "extras/util/CopyComponentsByGOName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// The active objects of root's tree, root included, depth first in sibling order.
void ListActiveTree(engine::Transform* root, std::vector<engine::Ref<engine::Transform>>& out) {
    if (!root || root->gameObject().destroyed() || !root->gameObject().activeInHierarchy()) return;
    out.emplace_back(*root);
    for (engine::Transform* child : root->children()) ListActiveTree(child, out);
}
}  // namespace

void CopyComponentsByGOName::CopyComponents() {
    allFromTr.clear();
    allToTr.clear();
    ListActiveTree(fromGO.get(), allFromTr);
    ListActiveTree(toGO.get(), allToTr);
    for (const auto& from : allFromTr) {
        engine::Transform* s = from.get();
        // An earlier copy in this run cannot remove a source object, but stay safe.
        if (!s) continue;
        engine::GameObject& source = s->gameObject();
        const std::string& name = source.name();
        if (copyBoxColl)
            if (auto* c = source.GetComponent<engine::BoxCollider>()) CopyComponents(name, *c);
        if (copyCapsuleColl)
            if (auto* c = source.GetComponent<engine::CapsuleCollider>()) CopyComponents(name, *c);
        if (copyRigidbody)
            if (auto* c = source.GetComponent<engine::Rigidbody>()) CopyComponents(name, *c);
        if (copyHingeJoint)
            if (auto* c = source.GetComponent<engine::HingeJoint>()) CopyComponents(name, *c);
    }
    engine::Log::Info("Copy done!");
}

template <class Kind>
std::vector<Kind*> CopyComponentsByGOName::AddToEveryNamed(const std::string& name) {
    std::vector<Kind*> added;
    for (const auto& to : allToTr)
        if (engine::Transform* t = to.get(); t && t->gameObject().name() == name)
            added.push_back(&t->gameObject().AddComponent<Kind>());
    return added;
}

void CopyComponentsByGOName::CopyComponents(const std::string& name, const engine::BoxCollider& source) {
    for (auto* copy : AddToEveryNamed<engine::BoxCollider>(name)) {
        copy->SetSize(source.size());
        copy->SetCenter(source.center());
    }
}

void CopyComponentsByGOName::CopyComponents(const std::string& name, const engine::CapsuleCollider& source) {
    for (auto* copy : AddToEveryNamed<engine::CapsuleCollider>(name)) {
        copy->radius = source.radius;
        copy->center = source.center;
        copy->height = source.height;
        copy->direction = source.direction;
    }
}

void CopyComponentsByGOName::CopyComponents(const std::string& name, const engine::Rigidbody& source) {
    for (auto* copy : AddToEveryNamed<engine::Rigidbody>(name)) copy->isKinematic = source.isKinematic;
}

void CopyComponentsByGOName::CopyComponents(const std::string& name, const engine::HingeJoint& source) {
    for (auto* copy : AddToEveryNamed<engine::HingeJoint>(name)) {
        // A joint held by the world has no body whose name could be looked up: it stays so.
        if (const engine::Rigidbody* body = source.connectedBody.get())
            copy->connectedBody = engine::Ref<engine::Rigidbody>(FindByName(body->gameObject().name()));
        copy->autoConfigureConnectedAnchor = true;
        copy->axis = source.axis;
        copy->useLimits = source.useLimits;
        copy->limits = source.limits;
    }
}

engine::Rigidbody* CopyComponentsByGOName::FindByName(const std::string& name) {
    for (const auto& to : allToTr)
        if (engine::Transform* t = to.get(); t && t->gameObject().name() == name)
            return t->gameObject().GetComponent<engine::Rigidbody>();
    engine::Log::Error("FindByName: Rigidbody " + name + " not found");
    return nullptr;
}

}  // namespace game
