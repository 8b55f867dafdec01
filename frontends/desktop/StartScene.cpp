// The start scene: the game's main scene (as the headless driver runs it), or the demo board.
#include "frontends/desktop/StartScene.h"

#include "frontends/desktop/DemoScene.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

game::MainSceneParts BuildStartScene(engine::Scene& scene, bool demo) {
    if (!demo) return game::BuildMainScene(scene, game::MainSceneSettings{});
    BuildDemoScene(scene);
    return {};
}

}  // namespace frontends::desktop
