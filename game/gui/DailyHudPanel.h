// The HUD's part of the daily board: which day's board is being played, whether it is the
// day's scored try or practice, and the button back to the main game.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/locale/LocalizedText.h"

namespace game {

class DailyHudPanel : public engine::Component {
public:
    engine::Ref<engine::TextLabel> tagTMP;
    engine::Ref<engine::Button> mainGameButton;

    // "DAILY 2026-12-24" or "DAILY 2026-12-24 - PRACTICE"; empty in the main game.
    static std::string TagFor(const std::string& date, bool scored);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowTag();

    LanguageWatch _language;
};

}  // namespace game
