// The one place that decides what scene the desktop program shows.
#pragma once

#include "engine/core/Scene.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

// Builds the scene the program starts with into an empty scene: the game, or with demo the
// fixed demo board that the renderer's visual checks know by heart. The game's parts, or none
// for the demo.
game::MainSceneParts BuildStartScene(engine::Scene& scene, bool demo);

}  // namespace frontends::desktop
