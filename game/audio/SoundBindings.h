// Template data that ties sound effects to UI events: screen templates call these while they
// build, so buttons click and the win screen sounds as it opens. Nothing else plays effects.
#pragma once

#include "game/audio/Sound.h"

namespace engine {
class Button;
class UIEvent;
}  // namespace engine

namespace game {

class SoundBindings {
public:
    // The button plays GUI_Click when pressed. Binding twice adds no second click.
    static void BindClick(engine::Button& button);
    // The screen whose opening event this is plays sound when it starts to open (the win
    // screen: LevelWin). The screen passes its event, as the screens stand above the sounds.
    static void BindOpening(engine::UIEvent& opening, Sound sound);
};

}  // namespace game
