// The one way the game writes a score for the player: thousands grouped with commas.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// 1234567 as "1,234,567"; the HUD, the result screens, the statistics and the share line alike.
std::string GroupedNumber(std::int64_t value);

}  // namespace game
