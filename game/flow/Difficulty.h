// The player's difficulty choice: the range new blocks are drawn from, each from the gameplay
// configuration. Normal is the shipped range; easy and hard were chosen with the balancing
// simulator (docs/balance.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/RuleTypes.h"

namespace game {

enum class Difficulty { Easy, Normal, Hard };

std::string_view ToString(Difficulty difficulty);
// "easy", "normal" or "hard"; anything else is none.
std::optional<Difficulty> ParseDifficulty(std::string_view text);

rules::SpawnRange SpawnRangeFor(Difficulty difficulty);

// The player's choice in the settings; normal until changed.
Difficulty ChosenDifficulty();

}  // namespace game
