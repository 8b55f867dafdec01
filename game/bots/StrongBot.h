// The strong player: an expectimax search over the spawn distribution with sampled chance
// nodes, within a budget of evaluated boards per move. It is what the hint shows.
//
//   StrongBot bot;                                   // the default budget
//   rules::Cell tap = bot.BestTap(board, gravity, random);
//
// The budget counts boards, not seconds, so the same board and seed always give the same tap
// on any machine; the default fits a phone's frame on 5 x 5 (see bench/bots_bench.cpp).
#pragma once

#include "game/bots/BotRandom.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

struct StrongBudget {
    // Refills sampled after each candidate tap.
    int samples = 6;
    // Candidate replies looked at on each sampled board, by the quick score.
    int replies = 4;
    // Refills sampled after each reply.
    int replySamples = 2;
};

class StrongBot {
public:
    explicit StrongBot(StrongBudget budget = {}) : budget_(budget) {}

    // The tap to make, or Cell{-1, -1} when none merges.
    rules::Cell BestTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random) const;

    // How promising a refilled board is: the static score at the search's leaves.
    static double Evaluate(const rules::Board& board);

private:
    double ExpectedAfter(const rules::Board& merged, rules::Gravity gravity, BotRandom& random, int samples) const;
    double BestReply(const rules::Board& board, rules::Gravity gravity, BotRandom& random) const;

    StrongBudget budget_;
};

}  // namespace game::bots
