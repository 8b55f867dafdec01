// One simulated round: a fresh board from the spawn range, a bot tapping until the round is won
// or lost, and what the round came to.
#pragma once

#include <cstdint>

#include "game/bots/BotRandom.h"
#include "game/bots/Bots.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

struct RoundSetup {
    BotKind bot = BotKind::Greedy;
    int gridSize = 5;
    rules::SpawnRange spawn;
    rules::Gravity gravity = rules::Gravity::Column;
    int scoreModifier = 5;
    // A round still going after this many merges counts as not won; no bot has come near it.
    int maxMerges = 100000;
};

struct RoundResult {
    bool won = false;
    std::int32_t score = 0;
    int merges = 0;
    int highest = 0;
};

// The round's new blocks come from `world`; the bot guesses with `guesses`. Seeded apart, so a
// bot that looks ahead more or less still meets the same first board.
RoundResult PlayRound(const RoundSetup& setup, BotRandom& world, BotRandom& guesses);

}  // namespace game::bots
