// The player record: everything about the player that outlives a run of the app, the saved
// board included, and the rule that turns the running total score into a level.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/flow/DateTime.h"
#include "game/flow/TileData.h"

namespace game {

// a + b held at the 32-bit ends: a count or level read from the file may sit at either end, and
// going one past must not overflow.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

class PlayerProgress {
public:
    // Fields in file order (appQuitDateTime is derived, never stored).
    std::int32_t Level = 0;
    std::int32_t globalLevelDoneCount = 0;
    bool tutorialDone = false;
    std::vector<TileData> tiles;
    std::int32_t currentScore = 0;
    std::int32_t bestScore = 0;
    std::int32_t score = 0;
    std::int32_t BackgroundIndex = 0;
    bool musicOn = true;
    bool sfxOn = true;
    bool hapticOn = true;
    double appQuitTime = 0.0;
    DateTime appQuitDateTime;
    std::int32_t finishedTutorials = 0;
    bool antiResurection = false;

    // The level number shown to the player, and the one after it.
    std::int32_t GUILevel() const { return SaturatingAdd(Level, 1); }
    std::int32_t NextGUILevel() const { return SaturatingAdd(Level, 2); }

    // Splits the running total into Level and score within the level and tells the HUD
    // ("OnSetScore" with score and GUILevel). A total above bestScore becomes the new best
    // before the HUD hears of it.
    void SetScore(std::int32_t newScore);
    // The same with the level size given (GameplayConfiguration's scorePerLevel).
    void SetScore(std::int32_t newScore, std::int32_t scorePerLevel);
    // Raises score (not bestScore) to newScore when that is larger. Nothing calls it.
    void SetBestScore(std::int32_t newScore);
    // The running total that Level and score stand for.
    std::int32_t TotalScore() const;
    std::int32_t TotalScore(std::int32_t scorePerLevel) const;
    void FillData() { appQuitDateTime = DateTime::FromMinutes(appQuitTime); }

    bool operator==(const PlayerProgress&) const = default;
};

}  // namespace game
