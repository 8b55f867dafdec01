// The tap-to-start button's binding to the game manager.
#include "game/gui/StartPanel.h"

#include "game/flow/GameManager.h"

namespace game {

void StartPanel::Start() {
    if (tapToStartButton) tapToStartButton->onClick.AddListener(GameManager::instance(), &GameManager::HideTutorial);
}

}  // namespace game
