// Destroying every child of a transform, at the end of the frame or at once.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class TransformEx {
public:
    // Every direct child, active or not, is destroyed at the end of this frame, so a walk over
    // the children in this frame still sees them all. Returns transform for chaining.
    static engine::Transform& Kelo_DestroyAllChildren(engine::Transform& transform);
    // Every direct child is destroyed now, in sibling order. Returns transform for chaining.
    static engine::Transform& Kelo_DestroyImmediateAllChildren(engine::Transform& transform);
};

}  // namespace game
