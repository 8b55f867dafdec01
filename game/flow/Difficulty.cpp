// The difficulty's names, spawn ranges and preference.
#include "game/flow/Difficulty.h"

#include "game/config/GameplayConfiguration.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {

// Chosen with the simulator's thoughtful-player bot on the 5 x 5 board with column gravity:
// it wins at least half its rounds on easy and at most a sixth on hard.
constexpr rules::SpawnRange kEasy{1, 4};
constexpr rules::SpawnRange kHard{1, 6};

}  // namespace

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
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        if (ToString(d) == text) return d;
    return std::nullopt;
}

rules::SpawnRange SpawnRangeFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return kEasy;
        case Difficulty::Hard:
            return kHard;
        case Difficulty::Normal:
            break;
    }
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    return {config.minSpawnValue, config.maxSpawnValue};
}

Difficulty ChosenDifficulty() {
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
