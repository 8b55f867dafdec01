// The game's sound effects; each value is also the number of its clip array in the audio
// configuration asset.
#pragma once

#include <cstdint>

namespace game {

enum class Sound : std::int32_t {
    GlassHit = 0,
    GlassPour = 1,
    GlassWinAnim = 2,
    GlassFull = 3,
    LevelWin = 4,
    GUI_Click = 5,
    GUI_CoinCollect = 6,
};

inline constexpr int kSoundCount = 7;

}  // namespace game
