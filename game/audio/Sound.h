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
    // The board's own: a block arriving in a merge, new blocks landing, the perfect wave, the
    // gold wave of a won round, a lost round, a tap on a block with nothing to merge with.
    MergePop = 7,
    LandTick = 8,
    PerfectChord = 9,
    GoldFanfare = 10,
    RoundLost = 11,
    NoMerge = 12,
};

inline constexpr int kSoundCount = 13;
// The audio configuration's array after the effects' holds the music: its first clip loops.
inline constexpr int kMusicClipsArray = kSoundCount;

}  // namespace game
