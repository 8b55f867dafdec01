// The player's difficulty choice: the range new blocks are drawn from. Normal is the shipped
// range of the gameplay configuration; easy and hard come from the balancing runs in
// docs/balance.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/board/SpawnRange.h"

namespace engine {
class PreferenceStore;
}

namespace game {

enum class Difficulty { Easy, Normal, Hard };

std::string_view ToString(Difficulty difficulty);
// "easy", "normal" or "hard"; anything else is none.
std::optional<Difficulty> ParseDifficulty(std::string_view text);

SpawnRange SpawnRangeFor(Difficulty difficulty);

namespace preference_keys {
inline constexpr const char* kDifficulty = "difficulty";
}

// The stored choice; a missing or unknown value reads as normal.
Difficulty LoadDifficulty(const engine::PreferenceStore& store);
void SaveDifficulty(engine::PreferenceStore& store, Difficulty difficulty);

}  // namespace game
