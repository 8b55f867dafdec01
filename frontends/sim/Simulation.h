// Many rounds per bot, spread over threads, summed up per bot. Round i of every bot meets the
// same first board and the same new blocks as long as the bots tap alike, and each round has
// random streams of its own, so the table does not depend on the number of threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/bots/Bots.h"
#include "game/bots/RoundPlay.h"
#include "game/rules/RuleTypes.h"

namespace frontends::sim {

struct SimPlan {
    std::vector<game::bots::BotKind> bots;
    int gridSize = 5;
    game::rules::SpawnRange spawn;
    game::rules::Gravity gravity = game::rules::Gravity::Column;
    int scoreModifier = 5;
    int rounds = 1000;
    std::uint64_t seed = 1;
    int threads = 1;
};

// One line of the table.
struct BotSummary {
    game::bots::BotKind bot = game::bots::BotKind::Random;
    int gridSize = 5;
    game::rules::SpawnRange spawn;
    game::rules::Gravity gravity = game::rules::Gravity::Column;
    int rounds = 0;
    int wins = 0;
    double winRate = 0.0;
    // Wilson's 95% interval of the win rate.
    double winLow = 0.0;
    double winHigh = 0.0;
    double meanScore = 0.0;
    double medianScore = 0.0;
    double mergesPerRound = 0.0;
    // Rounds whose highest value was 6 or less, 7, 8, 9, 10.
    std::array<int, 5> highest{};
};

BotSummary Summarise(const SimPlan& plan, game::bots::BotKind bot, const std::vector<game::bots::RoundResult>& rounds);

// Plays every round of the plan. `onProgress`, when given, is called now and then on the calling
// thread with the rounds done so far and the total.
std::vector<BotSummary> RunSimulation(const SimPlan& plan,
                                      const std::function<void(long done, long total)>& onProgress = nullptr);

}  // namespace frontends::sim
