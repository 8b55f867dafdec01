// The demo's HUD, laid out for the display size the scene has when it is built.
#pragma once

#include "engine/core/Scene.h"

namespace frontends::desktop {

void BuildDemoHud(engine::Scene& scene);

}  // namespace frontends::desktop
