// Scene objects: components and activation.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

// An object owns its components and passes changes of activation down the tree. What counts is the
// whole chain of ancestors: SetActive flips this object's own switch, and the components hear of
// it only if the effective state changed.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(c);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Under an inactive parent both readings are false, so the switch is stored and no handler
    // runs.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    scene_->NoteStructureChange();
    if (before != activeInHierarchy()) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool active) {
    // Index loops: handlers may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The component is held by unique_ptr, so this reference stays good when an added
        // component makes the vector reallocate.
        Component& c = *components_[i];
        if (active) {
            c.RunAwake();
            c.RunEnable();
        } else {
            c.RunDisable();
        }
    }
    // A copy, as handlers may change the child list during the loop.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        // A child switched off itself stays inactive either way, so its branch is skipped.
        if (o.activeSelf_ && !o.destroyed_) o.PropagateActivation(active);
    }
}

}  // namespace engine
