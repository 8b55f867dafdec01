// Child destruction through the scene's deferred and immediate destroy.
#include "extras/util/TransformEx.h"

#include "engine/core/Scene.h"
#include "game/util/TransformExtensions.h"

namespace game {

engine::Transform& TransformEx::Kelo_DestroyAllChildren(engine::Transform& transform) {
    for (engine::Transform* child : transform.children())
        child->gameObject().scene().Destroy(child->gameObject());
    return transform;
}

engine::Transform& TransformEx::Kelo_DestroyImmediateAllChildren(engine::Transform& transform) {
    // Listed first: each destruction takes its child out of the transform's list.
    for (engine::Transform* child : TransformExtensions::Kelo_GetFirstLevelChildren(transform, true))
        child->gameObject().scene().DestroyImmediate(child->gameObject());
    return transform;
}

}  // namespace game
