// The command line of wobbly-sim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/bots/Bots.h"
#include "game/rules/RuleTypes.h"

namespace frontends::sim {

struct SimOptions {
    std::vector<game::bots::BotKind> bots{game::bots::BotKind::Random, game::bots::BotKind::Greedy,
                                          game::bots::BotKind::Human, game::bots::BotKind::Strong};
    int gridSize = 5;
    // Unset: the configured range.
    std::optional<game::rules::SpawnRange> spawn;
    game::rules::Gravity gravity = game::rules::Gravity::Column;
    int rounds = 1000;
    std::uint64_t seed = 1;
    // 0: every core.
    int threads = 0;
    bool csv = false;
    bool help = false;
};

// The options, or none with `error` saying what is wrong.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
const char* SimUsage();

}  // namespace frontends::sim
