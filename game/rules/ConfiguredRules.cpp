// The rules' numbers read from the gameplay configuration's single instance.
#include "game/rules/ConfiguredRules.h"

#include "game/config/GameplayConfiguration.h"

namespace game::rules {

// Each function asks the configuration afresh and returns its result by value, so a range already
// handed out keeps its numbers if the configuration changes later.
SpawnRange ConfiguredSpawnRange() {
    const GameplayConfiguration& gameplay = GameplayConfiguration::instance();
    return SpawnRange{gameplay.minSpawnValue, gameplay.maxSpawnValue};
}

SpawnRange ConfiguredEasySpawnRange() {
    const GameplayConfiguration& gameplay = GameplayConfiguration::instance();
    // The maximum passes through unadjusted and stays exclusive: 1 and 5 would give blocks of 1 to
    // 4.
    return SpawnRange{gameplay.easyMinSpawnValue, gameplay.easyMaxSpawnValue};
}

SpawnRange ConfiguredHardSpawnRange() {
    const GameplayConfiguration& gameplay = GameplayConfiguration::instance();
    return SpawnRange{gameplay.hardMinSpawnValue, gameplay.hardMaxSpawnValue};
}

int ConfiguredScoreModifier() { return GameplayConfiguration::instance().scoreModifier; }

// Uses the normal range whatever the difficulty; the easy and hard ranges play no part here.
Board ConfiguredBoard(int size) { return Board(size, ConfiguredSpawnRange(), ConfiguredScoreModifier()); }

}  // namespace game::rules
