// Players for the rules value: they pick a tap for a board. `random`, `greedy` and `human` are
// the yardsticks the game's difficulty is judged by; `strong` (StrongBot.h) searches.
//
//   random  a uniformly random tap among the taps that merge
//   greedy  the tap with the largest group; ties to the higher value, then the first cell in
//           column-major order
//   human   a thoughtful player: a win at once is taken; otherwise each tap that merges is
//           scored by the mean number of tappable blocks after its merge and 8 refills drawn
//           from the spawn range; the best score wins, ties to the first tap in column-major
//           order
//
// Every bot returns a tap that merges, or Cell{-1, -1} when the board has none.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/bots/BotRandom.h"
#include "game/rules/Board.h"
#include "game/rules/RuleTypes.h"

namespace game::bots {

enum class BotKind { Random, Greedy, Human, Strong };

inline constexpr rules::Cell kNoTap{-1, -1};
inline constexpr int kHumanRefills = 8;

std::span<const BotKind> AllBots();
std::string_view BotName(BotKind kind);
std::optional<BotKind> ParseBotName(std::string_view name);

rules::Cell RandomTap(const rules::Board& board, BotRandom& random);
rules::Cell GreedyTap(const rules::Board& board);
rules::Cell HumanTap(const rules::Board& board, rules::Gravity gravity, BotRandom& random);
// The tap of any bot; `strong` with its default budget.
rules::Cell ChooseTap(BotKind kind, const rules::Board& board, rules::Gravity gravity, BotRandom& random);

}  // namespace game::bots
