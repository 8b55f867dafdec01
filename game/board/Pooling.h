// The board's one door to the object pool: blocks and links are taken from it and given back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
}

namespace game {

// A copy of the template at a world position and rotation under parent, with the template's
// scale restored; nullptr (and an error line) for no template.
engine::GameObject* SpawnFromPool(engine::Scene& scene, const engine::TemplatePtr& templ, engine::Vec3 position, engine::Quat rotation,
                                  engine::Transform* parent);
// Gives a copy back at once.
void ReturnToPool(engine::GameObject& object);

}  // namespace game
