// The strong player's search on boards of up to 64 cells: expectimax three taps deep on the
// packed board, with common random numbers and each distinct board searched once.
//
//   DeepStats stats;
//   rules::Cell tap = DeepSearch(DeepWidths{}).BestTap(board, gravity, random, stats);
//
// Every refill a chance node samples is drawn before the search starts, one stream of new
// values per sample and path of samples above it: the taps compared at a node all meet the same
// new values, so their difference is the taps' and not the dice's. Taps whose boards settle the
// same (two taps in one group of a column often do) are searched once. The work is counted in
// board cells touched and the depth is chosen from the board before anything is drawn, so the
// same board and seed give the same tap on any machine.
#pragma once

#include <array>
#include <cstdint>

#include "game/bots/BotRandom.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

struct DeepWidths {
    static constexpr int kMaxDepth = 3;
    // Taps looked ahead, at most kMaxDepth.
    int depth = 3;
    // Refills sampled after a tap at each depth, the root's first.
    std::array<int, kMaxDepth> samples{3, 2, 1};
    // The most board cells one move's planned search may touch; the search goes as deep as
    // this allows (at least one tap with its refills), and a search that still overruns twice
    // this scores its remaining boards without looking further.
    std::int64_t work = 1'500'000;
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
