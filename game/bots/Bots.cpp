#include "game/bots/Bots.h"

#include <array>
#include <cstdint>

#include "game/bots/StrongBot.h"

namespace game::bots {

using rules::Board;
using rules::Cell;

namespace {

constexpr std::array<BotKind, 4> kAll{BotKind::Random, BotKind::Greedy, BotKind::Human, BotKind::Strong};
constexpr std::array<std::string_view, 4> kNames{"random", "greedy", "human", "strong"};

}  // namespace

std::span<const BotKind> AllBots() { return kAll; }

std::string_view BotName(BotKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

std::optional<BotKind> ParseBotName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kAll[i];
    return std::nullopt;
}

Cell RandomTap(const Board& board, BotRandom& random) {
    const int count = board.CountMergable();
    if (count == 0) return kNoTap;
    int pick = random.Range(0, count);
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r)
            if (board.IsMergable(Cell{c, r}) && pick-- == 0) return Cell{c, r};
    return kNoTap;
}

Cell GreedyTap(const Board& board) {
    Cell best = kNoTap;
    int bestSize = 1, bestValue = 0;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            const int size = board.GroupSize(cell);
            const int value = board.value(cell);
            if (size > bestSize || (size == bestSize && value > bestValue)) {
                best = cell;
                bestSize = size;
                bestValue = value;
            }
        }
    return best;
}

namespace {

// Counted by hand: without a popcount instruction in the target, std::popcount is a call.
int BitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// The human's 8 looks after one merge, counted fast on a board kept inline: the compacted board
// is the same for every look, so the pairs among its blocks are counted once and each look only
// checks the pairs that touch its new blocks. The same sum as refilling and counting each time.
class RefillLooks {
public:
    explicit RefillLooks(const Board& compacted)
        : spawn_(compacted.spawn()), gold_(compacted.spawnGold()) {
        const int n = compacted.size();
        const int cells = compacted.cellCount();
        const std::span<const std::int32_t> values = compacted.values();
        const std::span<const std::uint8_t> empty = compacted.emptyFlags();
        std::uint64_t full = 0;
        for (int i = 0; i < cells; ++i) {
            values_[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
            if (!empty[static_cast<std::size_t>(i)]) full |= std::uint64_t{1} << i;
        }
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const int i = c * n + r;
                const int v = values_[static_cast<std::size_t>(i)];
                if (r + 1 < n && values_[static_cast<std::size_t>(i + 1)] == v) fixedMarks_ |= std::uint64_t{3} << i;
                if (c + 1 < n && values_[static_cast<std::size_t>(i + n)] == v)
                    fixedMarks_ |= (std::uint64_t{1} << i) | (std::uint64_t{1} << (i + n));
                if (!empty[static_cast<std::size_t>(i)]) continue;
                Hole& hole = holes_[static_cast<std::size_t>(holeCount_++)];
                hole.cell = i;
                hole.count = 0;
                for (const Cell d : rules::kDirections)
                    if (compacted.Contains(Cell{c + d.column, r + d.row}))
                        hole.around[static_cast<std::size_t>(hole.count++)] = (c + d.column) * n + r + d.row;
            }
        // Pairs that touch a new block are counted by each look.
        fixedMarks_ &= full;
    }

    // Draws the new blocks in the refill's order and counts the tappable blocks.
    int Look(BotRandom& random) {
        for (int h = 0; h < holeCount_; ++h)
            values_[static_cast<std::size_t>(holes_[static_cast<std::size_t>(h)].cell)] =
                gold_ ? Board::kWinValue : random.Range(spawn_.min, spawn_.max);
        std::uint64_t marks = fixedMarks_;
        for (int h = 0; h < holeCount_; ++h) {
            const Hole& hole = holes_[static_cast<std::size_t>(h)];
            const int v = values_[static_cast<std::size_t>(hole.cell)];
            // Without branches: whether a new block matches is a coin toss no predictor learns.
            for (int k = 0; k < hole.count; ++k) {
                const int o = hole.around[static_cast<std::size_t>(k)];
                marks |= static_cast<std::uint64_t>(values_[static_cast<std::size_t>(o)] == v) *
                         ((std::uint64_t{1} << hole.cell) | (std::uint64_t{1} << o));
            }
        }
        return BitCount(marks);
    }

private:
    struct Hole {
        int cell;
        int count;
        std::array<int, 4> around;
    };

    std::array<int, Board::kInlineCells> values_;
    std::array<Hole, Board::kInlineCells> holes_;
    int holeCount_ = 0;
    std::uint64_t fixedMarks_ = 0;
    rules::SpawnRange spawn_;
    bool gold_ = false;
};

}  // namespace

Cell HumanTap(const Board& board, rules::Gravity gravity, BotRandom& random) {
    Cell best = kNoTap;
    int bestTotal = -1;
    for (int c = 0; c < board.size(); ++c)
        for (int r = 0; r < board.size(); ++r) {
            const Cell cell{c, r};
            if (!board.IsMergable(cell)) continue;
            Board merged = board;
            if (merged.Merge(cell).won) return cell;
            merged.Compact(gravity);
            // The sum of the 8 counts ranks the taps as their mean does, without rounding.
            int total = 0;
            if (merged.cellCount() <= Board::kInlineCells) {
                RefillLooks looks(merged);
                for (int i = 0; i < kHumanRefills; ++i) total += looks.Look(random);
            } else {
                for (int i = 0; i < kHumanRefills; ++i) {
                    Board refilled = merged;
                    refilled.FillEmpty(random);
                    total += refilled.CountMergable();
                }
            }
            if (total > bestTotal) {
                best = cell;
                bestTotal = total;
            }
        }
    return best;
}

Cell ChooseTap(BotKind kind, const Board& board, rules::Gravity gravity, BotRandom& random) {
    switch (kind) {
        case BotKind::Random:
            return RandomTap(board, random);
        case BotKind::Greedy:
            return GreedyTap(board);
        case BotKind::Human:
            return HumanTap(board, gravity, random);
        case BotKind::Strong:
            return StrongBot{}.BestTap(board, gravity, random);
    }
    return kNoTap;
}

}  // namespace game::bots
