// The start scene: the game's main scene, as the headless driver runs it too.
#include "frontends/desktop/StartScene.h"

#include "game/scene/MainScene.h"

namespace frontends::desktop {

void BuildStartScene(engine::Scene& scene) { game::BuildMainScene(scene, game::MainSceneSettings{}); }

}  // namespace frontends::desktop
