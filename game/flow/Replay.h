// A round as a value: how it started (the daily date or the seed of its new blocks, the
// difficulty, the gravity, the grid size, the board and score it came from) and its merging
// taps, with the short URL-safe code that carries it between players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/Difficulty.h"
#include "game/rules/RuleTypes.h"

namespace game {

struct Replay {
    // The code's layout; a code of any other version is refused by name, never half read.
    static constexpr int kVersion = 1;
    // A code longer than this is refused before it is read: no round comes near it.
    static constexpr std::size_t kMaxCodeLength = 64 * 1024;

    // The daily board's date (YYYY-MM-DD), or empty for a round of the main game.
    std::string date;
    // The seed of the round's new blocks; a daily round's comes from its date.
    std::uint32_t seed = 0;
    Difficulty difficulty = Difficulty::Normal;
    rules::Gravity gravity = rules::Gravity::Column;
    int gridSize = 5;
    // The score and level the round started on (a won round's score carries into the next).
    std::int32_t startScore = 0;
    std::int32_t startLevel = 0;
    // The saved board the round came back to, column after column (0 for a tile without a
    // block); empty when the round began on an empty board.
    std::vector<std::uint8_t> startBoard;
    // Each merging tap as its cell index (column x gridSize + row); undoTap() takes the last
    // move back.
    std::vector<int> taps;

    int undoTap() const { return gridSize * gridSize; }
    bool daily() const { return !date.empty(); }
    bool operator==(const Replay&) const = default;
};

// The code: base64url without padding of a magic byte, the version, the length of what
// follows, the round, and a CRC-32 of all of it.
std::string EncodeReplay(const Replay& replay);

// A code read back, or why it could not be: the message names what is wrong in words a player
// can act on.
struct ReplayDecode {
    std::optional<Replay> replay;
    std::string error;
};
ReplayDecode DecodeReplay(std::string_view code);

}  // namespace game
