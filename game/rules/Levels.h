// The level rule: a running total of score splits into whole levels of a configured size and
// the score within the current level. The record, the HUD and the result screens ask it here.
#pragma once

#include <algorithm>
#include <cstdint>

namespace game::rules {

struct LevelSplit {
    std::int32_t level = 0;
    std::int32_t score = 0;
};

// scorePerLevel must be above 0.
constexpr LevelSplit SplitScore(std::int32_t total, std::int32_t scorePerLevel) {
    const std::int32_t within = total % scorePerLevel;
    return LevelSplit{(total - within) / scorePerLevel, within};
}

// SplitScore undone; a total that wrapped past the 32-bit range wraps back the same way.
constexpr std::int32_t TotalScore(LevelSplit split, std::int32_t scorePerLevel) {
    const std::int64_t total = std::int64_t(split.level) * std::max(scorePerLevel, 1) + split.score;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(total)));
}

}  // namespace game::rules
