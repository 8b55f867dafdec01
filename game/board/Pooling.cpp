// The board's pool calls, on the scene's object pool.
#include "game/board/Pooling.h"

#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"

namespace game {

engine::GameObject* SpawnFromPool(engine::Scene& scene, const engine::TemplatePtr& templ, engine::Vec3 position,
                                  engine::Quat rotation, engine::Transform* parent) {
    return scene.System<engine::ObjectPool>().Spawn(templ, position, rotation, parent);
}

void ReturnToPool(engine::GameObject& object) { object.scene().System<engine::ObjectPool>().Despawn(object); }

}  // namespace game
