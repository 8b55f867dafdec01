// Writing the round's difficulty under the HUD's bar.
#include "game/gui/DifficultyTag.h"

#include "game/flow/GameManager.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

const char* Caption(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "EASY";
        case Difficulty::Hard:
            return "HARD";
        case Difficulty::Normal:
            break;
    }
    return "NORMAL";
}

}  // namespace

std::string DifficultyTag::TagFor(Difficulty difficulty) {
    if (difficulty == Difficulty::Normal) return std::string();
    return Tr(kTag, {{"difficulty", Tr(Caption(difficulty))}});
}

// The round's difficulty is settled as it starts, which can be after the HUD is made, and the
// settings popup over the HUD can change the language: the text follows both.
void DifficultyTag::Update() {
    const GameManager& gm = GameManager::instance();
    const bool own = gm.isGameplayStarted && !gm.isDailyRound() && !gm.watching();
    const std::optional<Difficulty> shown = own ? std::optional<Difficulty>(gm.roundDifficulty()) : std::nullopt;
    // The first call always writes: the watch says the language changed.
    if (!_language.Changed() && shown == _shown) return;
    _shown = shown;
    const std::string text = shown ? TagFor(*shown) : std::string();
    if (engine::TextLabel* tag = tagTMP.get(); tag && tag->text != text) tag->SetText(text);
}

}  // namespace game
