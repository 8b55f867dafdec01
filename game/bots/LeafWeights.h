// The leaf score's weights, shared by the strong bot's two searches so that they judge a board
// alike. Found by playing rounds at values 1-4 on 5 x 5 (docs/balance.md): a tappable block is
// worth kMobility; an equal neighbour or one a step higher adds a share of the value's weight;
// and the board's values are weighed along a snake that starts in the corner where both
// gravities settle blocks, (0, 0), runs along the bottom row, back along the next, and so on,
// each cell kSnakeStep of the one before. High values kept in that order can be merged into
// each other one after another, which is how a 10 gets built.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace game::bots::leaf {

// What a lost and a won board are worth, beyond any leaf score.
inline constexpr double kLoss = -1.0e9;
inline constexpr double kWin = 1.0e9;

inline constexpr double kMobility = 100.0;
inline constexpr double kEqualShare = 0.5;
inline constexpr double kStepShare = 0.5;
inline constexpr double kSnakeStart = 64.0;
inline constexpr double kSnakeStep = 0.7;

// 2^value, the weight of a value: every step up took twice the blocks.
inline constexpr std::array<double, 32> kWeights = [] {
    std::array<double, 32> t{};
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = static_cast<double>(std::uint64_t{1} << v);
    return t;
}();

constexpr double Weight(int value) { return kWeights[static_cast<std::size_t>(std::clamp(value, 0, 31))]; }

}  // namespace game::bots::leaf
