// The one place that decides what scene the desktop program shows.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

// Builds the scene the program starts with into an empty scene: the game, or with demo the
// fixed demo board that the renderer's visual checks know by heart. The game's parts, or none
// for the demo.
// The daily board plays the date given (YYYY-MM-DD), or today's in UTC when it is empty; the
// settings the player never set follow the desktop's wishes; a fresh record starts with the
// guided round where firstRound is on; a replay code given is watched once the game starts.
game::MainSceneParts BuildStartScene(engine::Scene& scene, bool demo, const std::string& date = {},
                                     const game::SystemPreferences& system = {}, bool firstRound = false,
                                     const std::string& replay = {});

}  // namespace frontends::desktop
