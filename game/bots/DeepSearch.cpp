// Why so deep and so few refills: a refill brings many new blocks at once, so a sampled chance
// node is noisy, but with the same draws for every tap compared the noise mostly cancels, and
// each tap deeper sees losses that only show after one more refill (two taps deep won 62% at
// values 1-5 where three won 89%). Three refills after the first tap, two after the second and
// one after the third won as often as 6/3/1 at a third of its cost; wider refills never paid,
// a fourth tap did, so the budget buys depth where it fits: on boards with few taps, which are
// also the ones a refill can kill (docs/balance.md).
#include "game/bots/DeepSearch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "game/bots/LeafWeights.h"
#include "game/bots/PackedBoard.h"

namespace game::bots {

namespace {

using leaf::kLoss;
using leaf::kWin;

// One move's search: the shape, the drawn refills, the plan and what was done.
class Searcher {
public:
    Searcher(const BoardShape& shape, rules::Gravity gravity, const DeepWidths& widths, DeepStats& stats)
        : shape_(shape), gravity_(gravity), widths_(widths), stats_(stats) {}

    // The distinct boards the root's taps settle to, with the first tap of each.
    int Expand(const PackedBoard& board, PackedBoard* children, int* taps, rules::Cell& win) {
        int count = 0;
        std::array<std::uint64_t, BoardShape::kMaxCells> keys;
        for (std::uint64_t mergable = board.MergableCells(shape_); mergable != 0; mergable &= mergable - 1) {
            const int i = std::countr_zero(mergable);
            PackedBoard child = board;
            stats_.work += shape_.cells;
            if (rules::Board::Wins(child.MergeAndSettle(shape_, i, gravity_))) {
                win = rules::CellAt(shape_.size, i);
                return -1;
            }
            const std::uint64_t key = child.Key(shape_);
            bool seen = false;
            for (int k = 0; k < count && !seen; ++k) seen = keys[static_cast<std::size_t>(k)] == key && children[k].Same(shape_, child);
            if (seen) {
                ++stats_.duplicates;
                continue;
            }
            taps[count] = i;
            keys[static_cast<std::size_t>(count)] = key;
            children[count++] = child;
        }
        return count;
    }

    // The refills every sample of every path meets, drawn once, level by level.
    void Draw(BotRandom& random, rules::SpawnRange spawn) {
        std::size_t streams = 0, paths = 1;
        for (int d = 0; d < depth_; ++d) {
            levelStart_[static_cast<std::size_t>(d)] = streams;
            paths *= static_cast<std::size_t>(Samples(d));
            streams += paths;
        }
        draws_.resize(streams * static_cast<std::size_t>(shape_.cells));
        for (std::uint8_t& value : draws_) value = static_cast<std::uint8_t>(random.Range(spawn.min, spawn.max));
    }

    // The first plan whose work fits, judged by the root's taps: `taps` merge and `distinct`
    // boards follow at every level.
    void Plan(int taps, int distinct) {
        static constexpr DeepPlan kOneTap{1, {1, 0, 0, 0}};
        const int count = std::clamp(widths_.planCount, 0, DeepWidths::kMaxPlans);
        plan_ = count == 0 ? &kOneTap : &widths_.plans[static_cast<std::size_t>(count - 1)];
        for (int k = 0; k < count; ++k)
            if (PlannedWork(widths_.plans[static_cast<std::size_t>(k)], taps, distinct) <= widths_.work) {
                plan_ = &widths_.plans[static_cast<std::size_t>(k)];
                break;
            }
        depth_ = std::clamp(plan_->depth, 1, DeepWidths::kMaxDepth);
        stats_.depth = depth_;
    }

    // The expected score of a settled board over its sampled refills at `depth`, on `path`.
    double Chance(const PackedBoard& settled, int depth, std::size_t path) {
        const int samples = Samples(depth);
        double total = 0.0;
        for (int s = 0; s < samples; ++s) {
            const std::size_t stream = path * static_cast<std::size_t>(samples) + static_cast<std::size_t>(s);
            PackedBoard filled = settled;
            filled.Fill(shape_, Stream(depth, stream));
            stats_.work += shape_.cells;
            if (depth + 1 >= depth_ || Overrun()) {
                ++stats_.leaves;
                total += filled.Evaluate(shape_, kLoss);
            } else if (!filled.HasMerge(shape_)) {
                total += kLoss;
            } else {
                total += Decide(filled, depth + 1, stream);
            }
        }
        return total / samples;
    }

private:
    // The best of a board's distinct taps (the board has a merge).
    double Decide(const PackedBoard& board, int depth, std::size_t path) {
        std::array<PackedBoard, BoardShape::kMaxCells> children;
        std::array<int, BoardShape::kMaxCells> taps;
        rules::Cell win{};
        const int count = Expand(board, children.data(), taps.data(), win);
        if (count < 0) return kWin;
        double best = kLoss;
        for (int k = 0; k < count; ++k) best = std::max(best, Chance(children[static_cast<std::size_t>(k)], depth, path));
        return best;
    }

    int Samples(int depth) const { return std::max(1, plan_->samples[static_cast<std::size_t>(depth)]); }
    const std::uint8_t* Stream(int depth, std::size_t stream) const {
        return draws_.data() + (levelStart_[static_cast<std::size_t>(depth)] + stream) * static_cast<std::size_t>(shape_.cells);
    }
    bool Overrun() {
        if (widths_.work == std::numeric_limits<std::int64_t>::max() || stats_.work <= 2 * widths_.work) return false;
        stats_.capped = true;
        return true;
    }

    // Each level's decision nodes merge `taps` taps and refill `distinct` boards `samples` times.
    std::int64_t PlannedWork(const DeepPlan& plan, int taps, int distinct) const {
        const double cells = shape_.cells;
        double nodes = 1.0, work = 0.0;
        for (int d = 0; d < std::clamp(plan.depth, 1, DeepWidths::kMaxDepth); ++d) {
            const double samples = std::max(1, plan.samples[static_cast<std::size_t>(d)]);
            work += nodes * cells * (taps + distinct * samples);
            nodes *= distinct * samples;
        }
        return work >= 9.0e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(work);
    }

    const BoardShape& shape_;
    rules::Gravity gravity_;
    const DeepWidths& widths_;
    DeepStats& stats_;
    const DeepPlan* plan_ = nullptr;
    int depth_ = 1;
    std::array<std::size_t, DeepWidths::kMaxDepth> levelStart_{};
    std::vector<std::uint8_t> draws_;
};

}  // namespace

bool DeepSearch::Takes(const rules::Board& board) {
    const rules::SpawnRange spawn = board.spawn();
    return PackedBoard::Fits(board) && !board.spawnGold() && spawn.min >= 1 && spawn.max <= rules::Board::kWinValue + 1;
}

rules::Cell DeepSearch::BestTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random, DeepStats& stats) const {
    stats = DeepStats{};
    const BoardShape shape(board.size());
    const PackedBoard root(board);
    Searcher search(shape, gravity, widths_, stats);
    std::array<PackedBoard, BoardShape::kMaxCells> children;
    std::array<int, BoardShape::kMaxCells> taps;
    rules::Cell win{};
    const int count = search.Expand(root, children.data(), taps.data(), win);
    if (count < 0) return win;
    stats.roots = count;
    if (count == 0) return rules::Cell{-1, -1};
    search.Plan(std::popcount(root.MergableCells(shape)), count);
    search.Draw(random, board.spawn());
    int best = taps[0];
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int k = 0; k < count; ++k) {
        const double value = search.Chance(children[static_cast<std::size_t>(k)], 0, 0);
        if (value > bestValue) {
            bestValue = value;
            best = taps[static_cast<std::size_t>(k)];
        }
    }
    return rules::CellAt(shape.size, best);
}

}  // namespace game::bots
