// The start screen's buttons, bound to the game manager and the screen manager.
#include "game/gui/StartPanel.h"

#include "engine/ui/UIEvent.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"

namespace game {

void StartPanel::Start() {
    if (tapToStartButton) tapToStartButton->onClick.AddListener(GameManager::instance(), &GameManager::HideTutorial);
    if (dailyButton) dailyButton->onClick.AddListener(GameManager::instance(), &GameManager::StartDaily);
    if (statisticsButton)
        statisticsButton->onClick.AddListener(engine::UIAction::Keyed(
            "StartPanel.OpenStatistics", [] { GUIManager::instance().GetGUIScreen(GUIScreenType::Statistics, true); }));
}

}  // namespace game
