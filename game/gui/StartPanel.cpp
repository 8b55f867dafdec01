// The start screen's buttons, bound to the game manager and the screen manager, and placed for
// the screen's shape.
#include "game/gui/StartPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIEvent.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/locale/Localization.h"

namespace game {

bool StartPanel::ButtonsBeside(const engine::Display& display) {
    const engine::Rect safe = display.safeArea();
    return safe.width > safe.height;
}

void StartPanel::Start() {
    if (tapToStartButton) tapToStartButton->onClick.AddListener(GameManager::instance(), &GameManager::HideTutorial);
    if (dailyButton)
        dailyButton->onClick.AddListener(engine::UIAction::Keyed(
            "StartPanel.OpenDaily", [] { GUIManager::instance().GetGUIScreen(GUIScreenType::Daily, true); }));
    if (statisticsButton)
        statisticsButton->onClick.AddListener(engine::UIAction::Keyed(
            "StartPanel.OpenStatistics", [] { GUIManager::instance().GetGUIScreen(GUIScreenType::Statistics, true); }));
    _tapToStart = Keep(tapToStartButton.get());
    _daily = Keep(dailyButton.get());
    _statistics = Keep(statisticsButton.get());
    Arrange();
    ShowCaption();
}

// The window can be turned or resized while the start screen shows, and clearing all data
// takes the saved round away.
void StartPanel::Update() {
    Arrange();
    ShowCaption();
}

std::string StartPanel::StartCaption(bool savedRound, std::int32_t score) {
    return savedRound ? Tr("CONTINUE  {score}", {{"score", LocalNumber(score)}}) : Tr("TAP TO START");
}

void StartPanel::ShowCaption() {
    engine::TextLabel* caption = startCaption.get();
    if (!caption) return;
    // A running score is a round to go on with (a won round's carries into the next); a board
    // saved at score 0 is as good as a new one.
    const PlayerProgress& record = GameManager::instance().Progress;
    const std::string text = StartCaption(record.currentScore > 0, record.currentScore);
    if (caption->text != text) caption->SetText(text);
}

AuthoredPlace StartPanel::Keep(const engine::Button* button) {
    return AuthoredPlace::Of(button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr);
}

void StartPanel::Arrange() {
    const bool beside = ButtonsBeside(scene().display());
    // Upright, the template's places stand as they are; beside, the block follows the width.
    if (_arranged && beside == _beside && !beside) return;
    _arranged = true;
    _beside = beside;
    Place(tapToStartButton.get(), _tapToStart, besideTapToStart);
    Place(dailyButton.get(), _daily, besideDaily);
    Place(statisticsButton.get(), _statistics, besideStatistics);
}

// A button hangs in a layout column narrower than the safe area and centred in it.
void StartPanel::Place(engine::Button* button, const AuthoredPlace& authored, const BesidePlace& place) const {
    engine::RectTransform* rt = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    if (_beside)
        besideBlock.Place(*rt, rt->parentRectTransform(), place.corner, place.size);
    else
        authored.RestoreTo(*rt);
}

}  // namespace game
