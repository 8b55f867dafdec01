// Why expectimax with sampled chance nodes rather than Monte-Carlo rollouts: a round lasts
// hundreds of merges, so a rollout long enough to reach a win or a loss costs thousands of
// turns and says little about the tap at hand, while the danger (a refill that leaves no pair)
// and the progress (high equal neighbours, values one apart next to each other) are visible on
// the board two turns ahead. So the search looks at every tap, samples a few refills after it,
// answers each with the best of a few replies (again over sampled refills), and scores the
// boards it reaches with a static score. A tap within a group also chooses where the new value
// lands, so every tap of a group is a candidate of its own.
#include "game/bots/StrongBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace game::bots {

using rules::Board;
using rules::Cell;

namespace {

constexpr double kLoss = -1.0e9;
constexpr double kWin = 1.0e9;


}  // namespace

namespace {

// The leaf score's weights, found by playing rounds at values 1-4 on 5 x 5 (docs/balance.md):
// a tappable block is worth kMobility; an equal neighbour or one a step higher adds a share of
// the value's weight; and the board's values are weighed along a snake that starts in the
// corner where both gravities settle blocks, (0, 0), runs along the bottom row, back along the
// next, and so on, each cell kSnakeStep of the one before. High values kept in that order can
// be merged into each other one after another, which is how a 10 gets built.
constexpr double kMobility = 100.0;
constexpr double kEqualShare = 0.5;
constexpr double kStepShare = 0.5;
constexpr double kSnakeStart = 64.0;
constexpr double kSnakeStep = 0.7;

// 2^value, the weight of a value: every step up took twice the blocks.
double Weight(int value) {
    static const auto table = [] {
        std::array<double, 32> t{};
        for (std::size_t v = 0; v < t.size(); ++v) t[v] = std::ldexp(1.0, static_cast<int>(v));
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(value, 0, 31))];
}

}  // namespace

double StrongBot::Evaluate(const Board& board) {
    const int n = board.size();
    const std::span<const std::int32_t> values = board.values();
    auto at = [&](int c, int r) { return values[static_cast<std::size_t>(c * n + r)]; };
    double score = 0.0;
    int mergable = 0;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const int v = at(c, r);
            const double weight = Weight(v);
            bool paired = false;
            for (const Cell d : rules::kDirections) {
                const int oc = c + d.column, orow = r + d.row;
                if (oc < 0 || orow < 0 || oc >= n || orow >= n) continue;
                const int w = at(oc, orow);
                if (w == v) {
                    paired = true;
                    score += kEqualShare * weight;
                } else if (w == v + 1) {
                    score += kStepShare * weight;
                }
            }
            if (paired) ++mergable;
        }
    double snake = kSnakeStart;
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
            score += snake * Weight(at(r % 2 == 0 ? k : n - 1 - k, r));
            snake *= kSnakeStep;
        }
    return score + kMobility * mergable;
}

double StrongBot::BestReply(const Board& board, rules::Gravity gravity, BotRandom& random) const {
    struct Candidate {
        double quick;
        Cell cell;
    };
    std::array<Candidate, Board::kInlineCells> inlineCandidates;
    std::vector<Candidate> heapCandidates;
    Candidate* candidates = inlineCandidates.data();
    if (board.cellCount() > Board::kInlineCells) {
        heapCandidates.resize(static_cast<std::size_t>(board.cellCount()));
        candidates = heapCandidates.data();
    }
    int count = 0;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            Board merged = board;
            if (merged.Merge(cell).won) return kWin;
            candidates[count++] = Candidate{Evaluate(merged), cell};
        }
    if (count == 0) return kLoss;
    const int keep = std::min(count, std::max(budget_.replies, 1));
    std::partial_sort(candidates, candidates + keep, candidates + count,
                      [](const Candidate& a, const Candidate& b) { return a.quick > b.quick; });
    double best = kLoss;
    for (int i = 0; i < keep; ++i) {
        Board merged = board;
        merged.Merge(candidates[i].cell);
        double total = 0.0;
        for (int s = 0; s < budget_.replySamples; ++s) {
            Board refilled = merged;
            refilled.Refill(gravity, random);
            total += refilled.HasMerge() ? Evaluate(refilled) : kLoss;
        }
        best = std::max(best, total / std::max(budget_.replySamples, 1));
    }
    return best;
}

double StrongBot::ExpectedAfter(const Board& merged, rules::Gravity gravity, BotRandom& random, int samples) const {
    double total = 0.0;
    for (int s = 0; s < samples; ++s) {
        Board refilled = merged;
        refilled.Refill(gravity, random);
        if (!refilled.HasMerge())
            total += kLoss;
        else
            total += budget_.replies > 0 ? BestReply(refilled, gravity, random) : Evaluate(refilled);
    }
    return total / std::max(samples, 1);
}

Cell StrongBot::BestTap(const Board& board, rules::Gravity gravity, BotRandom& random) const {
    Cell best{-1, -1};
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            Board merged = board;
            if (merged.Merge(cell).won) return cell;
            const double value = ExpectedAfter(merged, gravity, random, budget_.samples);
            if (value > bestValue) {
                bestValue = value;
                best = cell;
            }
        }
    return best;
}

}  // namespace game::bots
