// The one way the game writes a score for the player: thousands grouped, with commas unless the
// player's language groups them otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// 1234567 as "1,234,567"; the HUD, the result screens, the statistics and the share line alike.
std::string GroupedNumber(std::int64_t value);
// The same with another mark between the groups ("." gives "1.234.567").
std::string GroupedNumber(std::int64_t value, std::string_view separator);

}  // namespace game
