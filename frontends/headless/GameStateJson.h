// The game's state as one JSON line: the screens, the board, the score, the HUD. The driver's
// `state` prints it, and the web page hands it to its tests.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/scene/MainScene.h"

namespace frontends::headless {

std::string GameStateJson(const engine::Scene& scene, const game::MainSceneParts& parts);

}  // namespace frontends::headless
