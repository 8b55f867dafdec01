// The one place that decides what scene the desktop program shows.
#pragma once

#include "engine/core/Scene.h"

namespace frontends::desktop {

// Builds the scene the program starts with into an empty scene: the game, or with demo the
// fixed demo board that the renderer's visual checks know by heart.
void BuildStartScene(engine::Scene& scene, bool demo);

}  // namespace frontends::desktop
