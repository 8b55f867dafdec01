// The difficulty's names, spawn ranges and preference.
#include "game/flow/Difficulty.h"

#include "game/rules/ConfiguredRules.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {

}  // namespace

// Maps a difficulty to its name, its spawn range and its stored setting, with normal as the
// fallback for names, ranges and settings. The names also form GameManager's best score keys, so
// renaming one would lose sight of stored bests.
std::string_view ToString(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "easy";
        case Difficulty::Normal:
            return "normal";
        case Difficulty::Hard:
            return "hard";
    }
    return "normal";
}

std::optional<Difficulty> ParseDifficulty(std::string_view text) {
    // Matching is exact, so "Hard" gives none. A new difficulty must join this list to be parsed.
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        if (ToString(d) == text) return d;
    return std::nullopt;
}

rules::SpawnRange SpawnRangeFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return rules::ConfiguredEasySpawnRange();
        case Difficulty::Hard:
            return rules::ConfiguredHardSpawnRange();
        case Difficulty::Normal:
            break;
    }
    return rules::ConfiguredSpawnRange();
}

Difficulty ChosenDifficulty() {
    // The setting holds a position: 0 is easy, 2 is hard, and 1 or an unknown number gives normal.
    switch (SettingsManager::Current(setting::kDifficulty)) {
        case 0:
            return Difficulty::Easy;
        case 2:
            return Difficulty::Hard;
        default:
            return Difficulty::Normal;
    }
}

}  // namespace game
