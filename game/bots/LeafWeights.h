// The leaf score's weights, shared by the strong bot's two searches so that they judge a board
// alike. Found by playing rounds at values 1-4 on 5 x 5 (docs/balance.md): a tappable block is
// worth kMobility; an equal neighbour or one a step higher adds a share of the value's weight;
// and the board's values are weighed along a snake that starts in the corner where both
// gravities settle blocks, (0, 0), runs along the bottom row, back along the next, and so on,
// each cell kSnakeStep of the one before. High values kept in that order can be merged into
// each other one after another, which is how a 10 gets built; so a block higher than the one
// before it along the snake breaks the chain and costs kChainBreak times the weights'
// difference. The steeper snake (0.5, not 0.7) and the chain term were tuned at values 1-5 on
// seeds apart from the quoted one: most rounds lost there die holding a 9 while a second 9 is
// being built, and a chain that descends is the one that can be merged up fast.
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
inline constexpr double kSnakeStep = 0.5;
inline constexpr double kChainBreak = 4.0;

// 2^value, the weight of a value: every step up took twice the blocks.
inline constexpr std::array<double, 32> kWeights = [] {
    std::array<double, 32> t{};
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = static_cast<double>(std::uint64_t{1} << v);
    return t;
}();

constexpr double Weight(int value) { return kWeights[static_cast<std::size_t>(std::clamp(value, 0, 31))]; }

// What a block of `next` after one of `before` along the snake costs.
constexpr double ChainBreak(int before, int next) { return next > before ? kChainBreak * (Weight(next) - Weight(before)) : 0.0; }

}  // namespace game::bots::leaf
