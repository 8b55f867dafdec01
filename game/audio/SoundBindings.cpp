// The bindings are keyed listeners, so a template built twice or a binding repeated is heard once.
#include "game/audio/SoundBindings.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"

namespace game {

namespace {
engine::UIAction PlayAction(Sound sound) {
    return engine::UIAction::Keyed("AudioManager.PlaySfxOneShot/" + std::to_string(static_cast<int>(sound)),
                                   [sound] { AudioManager::instance().PlaySfxOneShot(sound); });
}

void AddOnce(engine::UIEvent& event, const engine::UIAction& action) {
    if (!event.HasListener(action)) event.AddListener(action);
}
}  // namespace

void SoundBindings::BindClick(engine::Button& button) { AddOnce(button.onClick, PlayAction(Sound::GUI_Click)); }

void SoundBindings::BindOpening(engine::UIEvent& opening, Sound sound) { AddOnce(opening, PlayAction(sound)); }

}  // namespace game
