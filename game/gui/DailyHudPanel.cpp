// Showing the daily tag and the way back on the HUD; the HUD is made anew for every round.
#include "game/gui/DailyHudPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "game/flow/GameManager.h"
#include "game/locale/Localization.h"

namespace game {

std::string DailyHudPanel::TagFor(const std::string& date, bool scored) {
    if (date.empty()) return std::string();
    return Tr(scored ? "DAILY {date}" : "DAILY {date} - PRACTICE", {{"date", date}});
}

void DailyHudPanel::Start() {
    const GameManager& gm = GameManager::instance();
    const bool daily = gm.isDailyRound();
    ShowTag();
    engine::Button* button = mainGameButton.get();
    if (!button) return;
    button->gameObject().SetActive(daily);
    button->onClick.AddListener(engine::UIAction::Keyed("GameManager.LeaveDailyForMain",
                                                        [] { GameManager::instance().LeaveDailyForMain(); }));
}

// The settings popup over the HUD can change the language.
void DailyHudPanel::Update() {
    if (_language.Changed()) ShowTag();
}

void DailyHudPanel::ShowTag() {
    const GameManager& gm = GameManager::instance();
    if (engine::TextLabel* tag = tagTMP.get()) tag->SetText(TagFor(gm.dailyDate(), gm.isScoredTry()));
}

}  // namespace game
