// The start scene: the game's main scene (as the headless driver runs it), or the demo board.
#include "frontends/desktop/StartScene.h"

#include <ctime>

#include "frontends/desktop/DemoScene.h"
#include "game/flow/DailyBoard.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

game::MainSceneParts BuildStartScene(engine::Scene& scene, bool demo, const std::string& date) {
    if (!demo) {
        game::MainSceneSettings settings;
        settings.utcDate = [date] { return date.empty() ? game::daily::DateOf(std::time(nullptr)) : date; };
        return game::BuildMainScene(scene, settings);
    }
    BuildDemoScene(scene);
    return {};
}

}  // namespace frontends::desktop
