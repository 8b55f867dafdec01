// Why expectimax with sampled chance nodes rather than Monte-Carlo rollouts: a round lasts
// hundreds of merges, so a rollout long enough to reach a win or a loss costs thousands of
// turns and says little about the tap at hand, while the danger (a refill that leaves no pair)
// and the progress (high equal neighbours, values one apart next to each other) are visible on
// the board two turns ahead. So the search looks at every tap, samples a few refills after it,
// answers each with the best of a few replies (again over sampled refills), and scores the
// boards it reaches with a static score. A tap within a group also chooses where the new value
// lands, so every tap of a group is a candidate of its own.
//
// That search grows as the sixth power of the board's side (every tap, times every reply on
// each sampled board, each scored over the whole board), so it runs whole only where it fits
// the budget, as it does on every 5 x 5 board. A larger board is searched narrower: its taps
// are ranked by the quick score (what Evaluate says of the board right after the merge, worked
// out from the tapped block's neighbourhood alone), only the best few are searched, with fewer
// refills and replies, and the replies are ranked the same cheap way. The plan is made from the
// board and the budget before anything is drawn, so a narrowed search repeats as exactly as a
// whole one.
#include "game/bots/StrongBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "game/bots/LeafWeights.h"

namespace game::bots {

using rules::Board;
using rules::Cell;

namespace {

using leaf::kLoss;
using leaf::kWin;

// The cells a quick score rescores: the tapped block and its four neighbours.
constexpr std::int64_t kQuickCells = 5;
// A narrowed search keeps at least this many taps (or all there are) as long as narrower
// refill and reply widths can make room for them.
constexpr int kMinRoots = 8;

static_assert(StrongBot::FullSearchCells(25, 25, StrongBudget{}) <= StrongBudget{}.cells,
              "every 5 x 5 board is searched whole: the balance figures and the hint rely on it");

}  // namespace

namespace {

using leaf::kEqualShare;
using leaf::kMobility;
using leaf::kSnakeStart;
using leaf::kSnakeStep;
using leaf::kStepShare;
using leaf::Weight;

// The snake's factor for one cell: kSnakeStep to the power of its place along the snake, 0
// past the place where that falls below the smallest double.
double SnakeFactor(int n, Cell cell) {
    constexpr int kVanishes = 2100;
    const int along = cell.row % 2 == 0 ? cell.column : n - 1 - cell.column;
    const int place = cell.row * n + along;
    return place > kVanishes ? 0.0 : kSnakeStart * std::pow(kSnakeStep, place);
}

// Only the tapped block's value changes, from v to v + 1, so only its own terms and each
// neighbour's share of the pair with it change, and only for a neighbour of v - 1 to v + 2: a
// v - 1 loses its step up to v, a v turns from the tap's equal into its step, a v + 1 from its
// step up into its equal, a v + 2 becomes its step up. A neighbour's mobility changes when the
// tapped block was what paired it, or now pairs it.
double QuickGain(const Board& board, Cell tap, double snakeFactor) {
    const int n = board.size();
    const std::int32_t* values = board.values().data();
    const int at = tap.column * n + tap.row;
    const int before = values[at], after = before + 1;
    const double weightBefore = Weight(before), weightAfter = Weight(after);
    double gain = snakeFactor * (weightAfter - weightBefore);
    bool pairedBefore = false, pairedAfter = false;
    // Whether the block at `index` (column c, row r) has an equal neighbour other than the tap.
    auto pairedElsewhere = [&](int index, int c, int r) {
        const int v = values[index];
        return (c > 0 && index - n != at && values[index - n] == v) ||
               (c + 1 < n && index + n != at && values[index + n] == v) ||
               (r > 0 && index - 1 != at && values[index - 1] == v) ||
               (r + 1 < n && index + 1 != at && values[index + 1] == v);
    };
    for (const Cell d : rules::kDirections) {
        const int c = tap.column + d.column, r = tap.row + d.row;
        if (c < 0 || r < 0 || c >= n || r >= n) continue;
        const int index = c * n + r;
        const int other = values[index];
        if (other == before - 1) {
            gain -= kStepShare * Weight(other);
        } else if (other == before) {
            gain += (kStepShare - kEqualShare) * weightBefore - kEqualShare * weightBefore;
            pairedBefore = true;
            if (!pairedElsewhere(index, c, r)) gain -= kMobility;
        } else if (other == after) {
            gain += kEqualShare * weightAfter - kStepShare * weightBefore + kEqualShare * weightAfter;
            pairedAfter = true;
            if (!pairedElsewhere(index, c, r)) gain += kMobility;
        } else if (other == after + 1) {
            gain += kStepShare * weightAfter;
        }
    }
    gain += kMobility * ((pairedAfter ? 1.0 : 0.0) - (pairedBefore ? 1.0 : 0.0));
    return gain;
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

double StrongBot::TapGain(const Board& board, Cell tap) { return QuickGain(board, tap, SnakeFactor(board.size(), tap)); }

namespace {

// Each cell's snake factor, the same product Evaluate takes along the snake, by cell index.
std::vector<double> SnakeFactors(int n) {
    std::vector<double> factors(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    double snake = kSnakeStart;
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
            factors[static_cast<std::size_t>((r % 2 == 0 ? k : n - 1 - k) * n + r)] = snake;
            snake *= kSnakeStep;
        }
    return factors;
}

// One move's search: where its guesses come from, how wide it looks, what it has examined.
struct Search {
    rules::Gravity gravity;
    BotRandom& random;
    StrongSearchStats& stats;
    StrongBudget widths;
    // Filled for a narrowed search, whose quick scores read it.
    std::vector<double> snake;

    void Count(const Board& board) { stats.cells += board.cellCount(); }
};

struct Candidate {
    double quick;
    Cell cell;
    int order;
};

// The taps of a board, without the heap on the boards the rules keep inline.
class Candidates {
public:
    explicit Candidates(const Board& board) {
        if (board.cellCount() > Board::kInlineCells) heap_.resize(static_cast<std::size_t>(board.cellCount()));
    }
    Candidate* data() { return heap_.empty() ? inline_.data() : heap_.data(); }

private:
    std::array<Candidate, Board::kInlineCells> inline_;
    std::vector<Candidate> heap_;
};

// Best quick score first; ties to the first cell in column-major order.
bool Ahead(const Candidate& a, const Candidate& b) {
    if (a.quick != b.quick) return a.quick > b.quick;
    return a.order < b.order;
}

// The board's taps with their quick scores, in column-major order; the count, or -1 when a tap
// wins at once, which `win` then holds (the first such tap).
int QuickTaps(const Board& board, Search& search, Candidate* out, Cell& win) {
    search.Count(board);
    int count = 0;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            if (board.MergeWins(cell)) {
                win = cell;
                return -1;
            }
            search.stats.cells += kQuickCells;
            const double factor = search.snake[static_cast<std::size_t>(c * board.size() + r)];
            out[count] = Candidate{QuickGain(board, cell, factor), cell, count};
            ++count;
        }
    return count;
}

// The mean leaf score over `samples` refills of a board after a reply.
double MeanOverRefills(const Board& merged, Search& search, int samples) {
    double total = 0.0;
    for (int s = 0; s < samples; ++s) {
        Board refilled = merged;
        refilled.Refill(search.gravity, search.random);
        search.Count(refilled);
        total += refilled.HasMerge() ? StrongBot::Evaluate(refilled) : kLoss;
    }
    return total / std::max(samples, 1);
}

// The best mean over refills among the replies that come first in that order.
template <class Order>
double BestOfRanked(const Board& board, Search& search, Candidate* candidates, int count, Order order) {
    const int keep = std::min(count, std::max(search.widths.replies, 1));
    std::partial_sort(candidates, candidates + keep, candidates + count, order);
    double best = kLoss;
    for (int i = 0; i < keep; ++i) {
        Board merged = board;
        search.Count(merged);
        merged.Merge(candidates[i].cell);
        best = std::max(best, MeanOverRefills(merged, search, search.widths.replySamples));
    }
    return best;
}

// The best of the board's replies: every tap is merged and scored, the best few by that score
// are looked at over sampled refills.
double BestReply(const Board& board, Search& search) {
    Candidates list(board);
    Candidate* candidates = list.data();
    search.Count(board);
    int count = 0;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            Board merged = board;
            search.Count(merged);
            if (merged.Merge(cell).won) return kWin;
            candidates[count++] = Candidate{StrongBot::Evaluate(merged), cell, 0};
        }
    if (count == 0) return kLoss;
    return BestOfRanked(board, search, candidates, count,
                        [](const Candidate& a, const Candidate& b) { return a.quick > b.quick; });
}

// The same, with the replies ranked by quick score instead of merged and scored one by one.
double QuickBestReply(const Board& board, Search& search) {
    Candidates list(board);
    Candidate* candidates = list.data();
    Cell win{};
    const int count = QuickTaps(board, search, candidates, win);
    if (count < 0) return kWin;
    if (count == 0) return kLoss;
    return BestOfRanked(board, search, candidates, count, Ahead);
}

// The expected score after a tap's merge, over sampled refills each answered by the best reply.
double ExpectedAfter(const Board& merged, Search& search, bool narrowed) {
    const int samples = search.widths.samples;
    double total = 0.0;
    for (int s = 0; s < samples; ++s) {
        Board refilled = merged;
        refilled.Refill(search.gravity, search.random);
        search.Count(refilled);
        if (!refilled.HasMerge())
            total += kLoss;
        else if (search.widths.replies <= 0)
            total += StrongBot::Evaluate(refilled);
        else
            total += narrowed ? QuickBestReply(refilled, search) : BestReply(refilled, search);
    }
    return total / std::max(samples, 1);
}

// Every tap, in column-major order; the first that wins is taken at once.
Cell WholeSearch(const Board& board, Search& search) {
    search.Count(board);
    Cell best{-1, -1};
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            ++search.stats.roots;
            Board merged = board;
            search.Count(merged);
            if (merged.Merge(cell).won) return cell;
            const double value = ExpectedAfter(merged, search, false);
            if (value > bestValue) {
                bestValue = value;
                best = cell;
            }
        }
    return best;
}

// The best `roots` taps by quick score, searched ahead; with none to search, the best of them.
Cell NarrowSearch(const Board& board, Search& search, int roots) {
    Candidates list(board);
    Candidate* candidates = list.data();
    Cell win{};
    const int count = QuickTaps(board, search, candidates, win);
    if (count < 0) return win;
    if (count == 0) return Cell{-1, -1};
    const int keep = std::clamp(roots, 1, count);
    std::partial_sort(candidates, candidates + keep, candidates + count, Ahead);
    if (roots < 1) return candidates[0].cell;
    Cell best = candidates[0].cell;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < keep; ++i) {
        ++search.stats.roots;
        Board merged = board;
        search.Count(merged);
        merged.Merge(candidates[i].cell);
        const double value = ExpectedAfter(merged, search, true);
        if (value > bestValue) {
            bestValue = value;
            best = candidates[i].cell;
        }
    }
    return best;
}

// Half as many (rounded up), never below one; none stays none.
int Halved(int width) { return width <= 0 ? width : std::max(1, (width + 1) / 2); }

// What one tap searched ahead costs a narrowed search on a board of `cells` cells, at most.
std::int64_t NarrowRootCells(std::int64_t cells, const StrongBudget& w) {
    const std::int64_t reply = w.replies > 0 ? 1 + kQuickCells + std::int64_t{w.replies} * (1 + w.replySamples) : 0;
    return cells * (1 + std::int64_t{w.samples} * (1 + reply));
}

struct Plan {
    StrongBudget widths;
    int roots = 0;
    bool narrowed = false;
};

// The widest search that fits: whole if it can, else as many taps as fit at the given widths,
// narrowing the widths while fewer than kMinRoots taps would fit.
Plan PlanFor(const StrongBudget& budget, int cells, int taps) {
    if (budget.cells == StrongBudget::kNoBound || StrongBot::FullSearchCells(cells, taps, budget) <= budget.cells)
        return Plan{budget, taps, false};
    const std::int64_t left = std::max<std::int64_t>(budget.cells, 0) - cells - kQuickCells * taps;
    Plan plan{budget, 0, true};
    for (;;) {
        const std::int64_t fit = left > 0 ? left / NarrowRootCells(cells, plan.widths) : 0;
        plan.roots = static_cast<int>(std::min<std::int64_t>(fit, taps));
        StrongBudget narrower = plan.widths;
        narrower.samples = Halved(narrower.samples);
        narrower.replies = Halved(narrower.replies);
        narrower.replySamples = Halved(narrower.replySamples);
        const bool narrowest = narrower.samples == plan.widths.samples && narrower.replies == plan.widths.replies &&
                               narrower.replySamples == plan.widths.replySamples;
        if (plan.roots >= std::min(taps, kMinRoots) || narrowest) return plan;
        plan.widths = narrower;
    }
}

}  // namespace

Cell StrongBot::BestTap(const Board& board, rules::Gravity gravity, BotRandom& random) const {
    StrongSearchStats stats;
    return BestTap(board, gravity, random, stats);
}

Cell StrongBot::BestTap(const Board& board, rules::Gravity gravity, BotRandom& random, StrongSearchStats& stats) const {
    stats = StrongSearchStats{};
    if (DeepSearch::Takes(board)) {
        stats.deepSearched = true;
        return DeepSearch(budget_.deep).BestTap(board, gravity, random, stats.deep);
    }
    const Plan plan = PlanFor(budget_, board.cellCount(), board.CountMergable());
    stats.narrowed = plan.narrowed;
    Search search{gravity, random, stats, plan.widths, {}};
    if (plan.narrowed) search.snake = SnakeFactors(board.size());
    return plan.narrowed ? NarrowSearch(board, search, plan.roots) : WholeSearch(board, search);
}

}  // namespace game::bots
