// The game's name and version, as the front ends show them.
#pragma once

namespace game {

inline constexpr const char* kGameName = "Wobbly Ten";
inline constexpr const char* kGameVersion = "0.1";

}  // namespace game
