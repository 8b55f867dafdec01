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

namespace {
// A popup that has not started in this many frames never will: the link is dropped.
constexpr int kFramesToWait = 600;
}  // namespace

void TransferLink::Start() {
    if (!code.empty()) engine::StartTask(*this, OfferWhenStarted(), "transfer link");
}

engine::Task TransferLink::OfferWhenStarted() {
    while (GameManager::instance().GameState() != game::GameState::Gameplay) co_await engine::NextFrame{};
    GUIManager::instance().GetGUIScreen(GUIScreenType::Settings, true);
    // The popup binds its buttons and hides its question as it starts: the code waits for that.
    SettingsPanel* panel = nullptr;
    for (int frame = 0; frame < kFramesToWait; ++frame) {
        co_await engine::NextFrame{};
        panel = scene().FindObjectOfType<SettingsPanel>();
        if (panel && panel->started()) break;
    }
    if (panel && panel->started()) panel->EnterCode(code);
    code.clear();
}

}  // namespace game
