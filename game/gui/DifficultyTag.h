// The HUD's line that names the difficulty a main round plays where it is not normal, and says
// that the BEST beside it is that difficulty's own.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/Difficulty.h"
#include "game/locale/LocalizedText.h"

namespace game {

class DifficultyTag : public engine::Component {
public:
    engine::Ref<engine::TextLabel> tagTMP;

    static constexpr const char* kTag = "BEST on {difficulty}";
    // Empty on normal, which every player starts on and the daily board always plays.
    static std::string TagFor(Difficulty difficulty);

protected:
    void Update() override;

private:
    // What the line was written for: the difficulty shown (none while nothing is), so that a
    // frame that changes neither it nor the language writes nothing.
    std::optional<Difficulty> _shown;
    LanguageWatch _language;
};

}  // namespace game
