// The rules' numbers as the gameplay configuration sets them: the spawn range and the score
// factor, and an empty board of a size with both.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::rules {

// The shipped (normal) range, and the easy and hard difficulties' ranges.
SpawnRange ConfiguredSpawnRange();
SpawnRange ConfiguredEasySpawnRange();
SpawnRange ConfiguredHardSpawnRange();
int ConfiguredScoreModifier();
Board ConfiguredBoard(int size);

}  // namespace game::rules
