// World placement from the parent chain, and re-parenting.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Derives world placement from local values and the parent chain, and keeps the sibling lists.
// Matrices are worked out on demand and cached; a change to placement or parent must end in
// Moved(), which marks the cached matrices below as stale. Detaching only empties a slot in the
// parent's list, and Compact() closes such holes before code relies on indices.
std::weak_ptr<const LifeToken> Transform::lifeToken() const { return owner_->lifeToken(); }

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (1,0,0), the local point (1,0,0) lands at (3,0,0).
Mat4 Transform::LocalMatrix() const {
    return glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(Mat4(1.0f), localScale_);
}

// Ray casts, draws and world-space tweens ask for the same matrices many times a frame while
// most objects stand still, so each is kept until the object or one above it moves.
Mat4 Transform::localToWorldMatrix() const {
    if (worldStale_) {
        // Asking the parent first refreshes the whole chain above, so a fresh matrix never sits
        // below a stale one. Moved() relies on that when it stops early.
        world_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldStale_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    if (worldStale_ || inverseStale_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseStale_ = false;
    }
    return worldInverse_;
}

void Transform::Moved() {
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* child : children_)
        if (child) child->Moved();
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

// Goes through the parent's matrix only, so this object's own matrix need not be worked out.
Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Moved();
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates the true world scale.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parent chain endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // Read before detaching, while parent_ still leads to the old chain.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) AttachTo(*parent);
    owner_->scene().NoteStructureChange();
    // A former root skipped the marking in DetachFromParent(), so its matrices may still be fresh
    // here.
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A parent axis scaled to almost zero divides by 1 instead. Otherwise world scale 2 under
        // parent scale 4 gives local scale 0.5.
        auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.0f : s; };
        localScale_ = worldScale / Vec3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z));
        Moved();
    }
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Nothing shifts, so the siblings' slot_ values stay right: A, B, C without B becomes A, null,
    // C.
    siblings[slot_] = nullptr;
    ++parent_->holes_;
    parent_ = nullptr;
    owner_->scene().NoteStructureChange();
    Moved();
}

void Transform::AttachTo(Transform& parent) {
    // Many holes are closed before the list grows, so detaching and attaching without reading
    // keeps it short, at a constant cost per change.
    if (parent.holes_ > 8 && parent.holes_ * 2 > parent.children_.size()) parent.Compact();
    parent_ = &parent;
    slot_ = parent.children_.size();
    parent.children_.push_back(this);
}

void Transform::Compact() const {
    if (holes_ == 0) return;
    std::erase(children_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // childCount() leaves out holes, so the index fits the list only once they are closed.
    Compact();
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    parent_->Compact();
    return static_cast<int>(slot_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->Compact();
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(slot_));
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Values out
    // of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->slot_ = i;
}

Transform* Transform::Find(const std::string& name) const {
    // Skips holes rather than closing them; among equal names the first sibling wins.
    for (Transform* child : children_)
        if (child && child->gameObject().name() == name) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so an object is not its own child.
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // A target within about 1e-6 units gives no usable direction to normalize, so the rotation
    // stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace engine
