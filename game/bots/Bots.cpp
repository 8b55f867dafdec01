// The four players of the rules value: random, greedy, the human yardstick and the strong search.
#include "game/bots/Bots.h"

#include <array>
#include <cstdint>

#include "game/bots/StrongBot.h"
#include "game/rules/RefillLooks.h"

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

// The largest group, the higher value on a tie, then the group whose first cell comes first
// column by column, tapped on that cell: what a scan of every cell in that order would keep.
Cell GreedyTap(const Board& board) {
    Cell best = kNoTap;
    int bestSize = 1, bestValue = 0, bestIndex = 0;
    board.ForEachMergeGroup([&](Cell first, int size, int value) {
        const int index = rules::CellIndex(board.size(), first);
        const bool better = size != bestSize ? size > bestSize : value != bestValue ? value > bestValue : index < bestIndex;
        if (!better) return;
        best = first;
        bestSize = size;
        bestValue = value;
        bestIndex = index;
    });
    return best;
}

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
                rules::RefillLooks looks(merged);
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
