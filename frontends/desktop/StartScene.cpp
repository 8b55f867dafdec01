// The start scene: the game's main scene (as the headless driver runs it), or the demo board.
#include "frontends/desktop/StartScene.h"

#include "frontends/desktop/DemoScene.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

void BuildStartScene(engine::Scene& scene, bool demo) {
    if (demo)
        BuildDemoScene(scene);
    else
        game::BuildMainScene(scene, game::MainSceneSettings{});
}

}  // namespace frontends::desktop
