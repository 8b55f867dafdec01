// Placement of a scene object: local position, rotation and scale under an optional parent,
// with the world placement derived from the chain of parents. Children keep sibling order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    std::weak_ptr<const struct LifeToken> lifeToken() const;

    // Local placement, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    // World placement.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 world, Quat rotation);

    // The object's axes in the world.
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    // A null parent makes it a root. Parenting under its own descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const {
        Compact();
        return children_;
    }
    int childCount() const { return static_cast<int>(children_.size() - holes_); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by object name, or nullptr.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Turns the object so that its forward axis points at target.
    void LookAt(Vec3 target, Vec3 worldUp = kUp);

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void AttachTo(Transform& parent);
    // Closes the holes detached children left and numbers the rest again.
    void Compact() const;
    // The world matrices of this object and everything under it must be worked out again.
    void Moved();

    Mat4 LocalMatrix() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // A detached child leaves a null slot, closed when the list is next read, so that taking
    // one of many children away (a link back to the pool) costs the same whatever the count.
    mutable std::vector<Transform*> children_;
    mutable std::size_t holes_ = 0;
    // This object's place in its parent's list.
    mutable std::size_t slot_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentity};
    Vec3 localScale_{1.0f};
    // The world matrix and its inverse as last worked out. A stale matrix implies stale ones in
    // the whole subtree below, so marking stops where it finds one already stale.
    mutable Mat4 world_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace engine
