// The strong player: an expectimax search over the spawn distribution with sampled chance
// nodes, within a budget of board cells examined per move. It is what the hint shows. Boards
// of up to 64 cells, full as a settled board is, go to the deep search (DeepSearch.h); larger
// ones, or a board caught mid-turn, to the two-tap search on the rules value described here.
//
//   StrongBot bot;                                   // the default budget
//   rules::Cell tap = bot.BestTap(board, gravity, random);
//
// The budget counts cells, not seconds, so the same board and seed always give the same tap
// on any machine. Every board the search copies, merges, refills or scores counts all its
// cells, so a 64 x 64 board weighs what it costs. The default holds the whole search of any
// 5 x 5 board; a board whose whole search would not fit is searched narrower (fewer taps,
// ranked by the quick score, and fewer refills and replies), never not at all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/bots/BotRandom.h"
#include "game/bots/DeepSearch.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

struct StrongBudget {
    // A budget of cells that never runs out: the whole search on any board.
    static constexpr std::int64_t kNoBound = std::numeric_limits<std::int64_t>::max();

    // Refills sampled after each candidate tap.
    int samples = 6;
    // Candidate replies looked at on each sampled board, by the quick score.
    int replies = 4;
    // Refills sampled after each reply.
    int replySamples = 2;
    // The most board cells one move may examine. The default holds the whole search of every
    // 5 x 5 board, and is a few milliseconds of search on larger boards (bench/hint_bench.cpp).
    std::int64_t cells = 300'000;
    // The deep search's widths and budget, for the boards it takes.
    DeepWidths deep;
};

// What one move's search did, for tests and benchmarks.
struct StrongSearchStats {
    // Board cells examined, counted as the budget counts them.
    std::int64_t cells = 0;
    // The whole search did not fit the budget, so fewer candidates were searched.
    bool narrowed = false;
    // Taps searched ahead; a narrowed search on a board too large for any look-ahead searches
    // none and takes the tap with the best quick score.
    int roots = 0;
    // The board went to the deep search, which did this.
    bool deepSearched = false;
    DeepStats deep;
};

class StrongBot {
public:
    explicit StrongBot(StrongBudget budget = {}) : budget_(budget) {}

    // The tap to make, or Cell{-1, -1} when none merges.
    rules::Cell BestTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random) const;
    rules::Cell BestTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random,
                        StrongSearchStats& stats) const;

    // How promising a refilled board is: the static score at the search's leaves.
    static double Evaluate(const rules::Board& board);
    // How much a tap raises Evaluate, without a copy of the board: a merge leaves the group's
    // other cells their values until the refill, so only the tapped block and its neighbours
    // score differently. Up to rounding, Evaluate(merged) - Evaluate(board).
    static double TapGain(const rules::Board& board, rules::Cell tap);

    // The most cells the whole search can examine on a board of `cells` cells with `taps`
    // taps that merge (kNoBound when that is past counting): the search goes whole when this
    // fits the budget.
    static constexpr std::int64_t FullSearchCells(int cells, int taps, const StrongBudget& widths) {
        const std::int64_t n = std::max(cells, 0);
        const std::int64_t kept = std::min<std::int64_t>(std::max(widths.replies, 0), n);
        const std::int64_t reply = widths.replies > 0 ? 1 + n + kept * (1 + std::max(widths.replySamples, 0)) : 0;
        const std::int64_t perTap = Plus(1, Times(std::max(widths.samples, 0), Plus(1, reply)));
        return Times(n, Plus(1, Times(std::max(taps, 0), perTap)));
    }

private:
    // a x b and a + b for counts of at least 0, kNoBound when they would not fit.
    static constexpr std::int64_t Times(std::int64_t a, std::int64_t b) {
        return a != 0 && b > StrongBudget::kNoBound / a ? StrongBudget::kNoBound : a * b;
    }
    static constexpr std::int64_t Plus(std::int64_t a, std::int64_t b) {
        return a > StrongBudget::kNoBound - b ? StrongBudget::kNoBound : a + b;
    }

    StrongBudget budget_;
};

}  // namespace game::bots
