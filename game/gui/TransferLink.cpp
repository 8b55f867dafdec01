// Opening the settings on a linked transfer code.
#include "game/gui/TransferLink.h"

#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/gui/GUIManager.h"
#include "game/gui/SettingsPanel.h"

namespace game {

void TransferLink::Start() {
    if (!code.empty()) engine::StartTask(*this, OfferWhenStarted(), "transfer link");
}

engine::Task TransferLink::OfferWhenStarted() {
    while (GameManager::instance().GameState() != game::GameState::Gameplay) co_await engine::NextFrame{};
    GUIManager::instance().GetGUIScreen(GUIScreenType::Settings, true);
    // The popup binds its buttons as it starts, in the next frame.
    co_await engine::NextFrame{};
    if (SettingsPanel* panel = scene().FindObjectOfType<SettingsPanel>()) panel->EnterCode(code);
    code.clear();
}

}  // namespace game
