// The one place that decides what scene the desktop program shows.
#pragma once

#include "engine/core/Scene.h"

namespace frontends::desktop {

// Builds the scene the program starts with into an empty scene.
void BuildStartScene(engine::Scene& scene);

}  // namespace frontends::desktop
