// The strong player's search on boards of up to 64 cells: expectimax three or four taps deep on
// the packed board, with common random numbers and each distinct board searched once.
//
//   DeepStats stats;
//   rules::Cell tap = DeepSearch(DeepWidths{}).BestTap(board, gravity, random, stats);
//
// Every refill a chance node samples is drawn before the search starts, one stream of new
// values per sample and path of samples above it: the taps compared at a node all meet the same
// new values, so their difference is the taps' and not the dice's. Taps whose boards settle the
// same (two taps in one group of a column often do) are searched once. The work is counted in
// board cells touched and the plan (depth and refills) is chosen from the board before anything
// is drawn, so the same board and seed give the same tap on any machine.
#pragma once

#include <array>
#include <cstdint>

#include "game/bots/BotRandom.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

// One way to search a move: how many taps deep, and how many refills are sampled after a tap
// at each depth, the root's first.
struct DeepPlan {
    static constexpr int kMaxDepth = 4;
    int depth = 3;
    std::array<int, kMaxDepth> samples{3, 2, 1, 0};
};

struct DeepWidths {
    static constexpr int kMaxDepth = DeepPlan::kMaxDepth;
    // The plans a move may take, the richest first: a move takes the first whose planned work
    // fits `work`, or the last when none does (one tap with one refill when there is none). A fourth tap fits on the boards with few taps,
    // which are the ones a refill can kill, and sees the losses that build up over four
    // refills; a board with many taps keeps three, with fewer refills before it drops to two.
    static constexpr int kMaxPlans = 8;
    std::array<DeepPlan, kMaxPlans> plans{{
        {4, {3, 2, 1, 1}}, {3, {3, 2, 1, 0}}, {3, {2, 2, 1, 0}}, {3, {2, 1, 1, 0}}, {2, {3, 2, 0, 0}}, {1, {3, 0, 0, 0}},
    }};
    // How many of `plans` are in use.
    int planCount = 6;
    // The most board cells one move's planned search may touch (at least one tap with its
    // refills is searched); a search that still overruns twice this scores its remaining boards
    // without looking further.
    std::int64_t work = 1'000'000;
};

struct DeepStats {
    // Board cells touched: every merge and settle, every refill and score.
    std::int64_t work = 0;
    // The depth planned for this board.
    int depth = 0;
    // Distinct boards the root's taps lead to, and taps skipped as the same board as an earlier
    // tap, over the whole search.
    int roots = 0;
    std::int64_t duplicates = 0;
    // Leaves scored.
    std::int64_t leaves = 0;
    // The planned search overran, so its last boards were scored without looking further.
    bool capped = false;
};

class DeepSearch {
public:
    explicit DeepSearch(DeepWidths widths = {}) : widths_(widths) {}

    // Whether this search takes the board: PackedBoard::Fits, and new values a packed cell holds.
    static bool Takes(const rules::Board& board);
    // The tap to make, or Cell{-1, -1} when none merges; the board must be one Takes accepts.
    rules::Cell BestTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random, DeepStats& stats) const;

private:
    DeepWidths widths_;
};

}  // namespace game::bots
