// The board's tuning values, read from the gameplay configuration at each use.
#include "game/board/BoardTuning.h"

#include "game/config/GameplayConfiguration.h"
#include "game/settings/SettingsManager.h"

namespace game::tuning {

namespace {
const GameplayConfiguration& Gameplay() { return GameplayConfiguration::instance(); }
}  // namespace

// Fast animation halves every move; the waits of the turn follow, as they are counted in moves.
float BlockMovementTime() {
    const float t = Gameplay().blockMovementTime;
    return SettingsManager::Current(setting::kSpeed) == 1 ? t * 0.5f : t;
}

engine::Color BlockColor(int index) {
    // High contrast tells values apart by lightness, which every eye sees; it goes first.
    const auto& colors = SettingsManager::IsOn(setting::kHighContrast) ? Gameplay().highContrastBlockColors
                         : SettingsManager::IsOn(setting::kColorBlind) ? Gameplay().colorBlindBlockColors
                                                                       : Gameplay().blockColors;
    if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color{1.0f};
    return colors[static_cast<std::size_t>(index)];
}

int BlockColorCount() { return static_cast<int>(Gameplay().blockColors.size()); }
int ScoreModifier() { return Gameplay().scoreModifier; }
int SizeForPerfect() { return Gameplay().sizeForPerfect; }
float WinScreenShowDelay() { return Gameplay().winScreenShowDelay; }
int MinSpawnValue() { return Gameplay().minSpawnValue; }
int MaxSpawnValue() { return Gameplay().maxSpawnValue; }

}  // namespace game::tuning
