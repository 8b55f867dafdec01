// Until the engine's pool is wired in, copies are made and destroyed directly.
#include "game/board/Pooling.h"

#include "engine/core/Scene.h"

namespace game {

engine::GameObject& SpawnFromPool(engine::Scene& scene, const engine::TemplatePtr& templ, engine::Vec3 position, engine::Quat rotation,
                                  engine::Transform* parent) {
    return scene.Instantiate(*templ, position, rotation, parent);
}

void ReturnToPool(engine::GameObject& object) {
    object.SetActive(false);
    object.scene().Destroy(object);
}

}  // namespace game
