#include "game/rules/ConfiguredRules.h"

#include "game/config/GameplayConfiguration.h"

namespace game::rules {

SpawnRange ConfiguredSpawnRange() {
    const GameplayConfiguration& gameplay = GameplayConfiguration::instance();
    return SpawnRange{gameplay.minSpawnValue, gameplay.maxSpawnValue};
}

int ConfiguredScoreModifier() { return GameplayConfiguration::instance().scoreModifier; }

Board ConfiguredBoard(int size) { return Board(size, ConfiguredSpawnRange(), ConfiguredScoreModifier()); }

}  // namespace game::rules
