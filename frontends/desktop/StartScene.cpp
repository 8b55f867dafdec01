// The start scene: the game's main scene (as the headless driver runs it), or the demo board.
#include "frontends/desktop/StartScene.h"

#include <cstdint>

#include "engine/core/WallClock.h"
#include "frontends/desktop/DemoScene.h"
#include "game/flow/DailyBoard.h"
#include "game/scene/MainScene.h"

namespace frontends::desktop {

// Builds either the game's scene, with the program's options copied into its settings, or the demo
// board, which ignores those options and returns empty parts.
game::MainSceneParts BuildStartScene(engine::Scene& scene, bool demo, const std::string& date,
                                     const game::SystemPreferences& system, bool firstRound, const std::string& replay) {
    if (!demo) {
        game::MainSceneSettings settings;
        settings.system = system;
        settings.offerGuidedRound = firstRound;
        settings.replayAtStart = replay;
        settings.copyReplayCode = true;
        // Holds its own copy of the date, so it stays valid after this function returns. Without a
        // date, each call reads the clock again, so the answer can change at midnight UTC.
        settings.utcDate = [date] {
            if (!date.empty()) return date;
            return game::daily::DateOf(static_cast<std::int64_t>(engine::WallClock::UnixSecondsNow()));
        };
        return game::BuildMainScene(scene, settings);
    }
    BuildDemoScene(scene);
    return {};
}

}  // namespace frontends::desktop
