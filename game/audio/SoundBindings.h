// Template data that ties sound effects to UI events: screen templates call these while they
// build, so buttons click and the win screen sounds as it opens. Nothing else plays effects.
#pragma once

#include "game/audio/Sound.h"

namespace engine {
class Button;
}

namespace game {

class GUIScreen;

class SoundBindings {
public:
    // The button plays GUI_Click when pressed. Binding twice adds no second click.
    static void BindClick(engine::Button& button);
    // The screen plays sound when it starts to open (the win screen: LevelWin).
    static void BindOpening(GUIScreen& screen, Sound sound);
};

}  // namespace game
