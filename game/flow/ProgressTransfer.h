// The transfer code that carries a player's progress to another device: the player record
// (the saved board, the best, the sound switches) and every preference (the other settings,
// the statistics, the daily results and streaks), packed, checked and written URL-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"
#include "game/flow/PlayerProgress.h"

namespace game {

struct TransferredProgress {
    PlayerProgress record;
    // An object of ints, numbers and strings, as the preference store keeps them.
    engine::Json preferences = engine::Json::object();
};

struct ProgressTransfer {
    // The layout this game writes. A later game keeps reading every earlier version; a code of
    // a version after this one is refused by name.
    static constexpr int kVersion = 1;
    // A code longer than this is refused before it is read: years of daily results stay far below.
    static constexpr std::size_t kMaxCodeLength = 256 * 1024;
    // What a code may unpack to at most.
    static constexpr std::size_t kMaxTextSize = 1024 * 1024;

    // base64url without padding of a magic byte, the version, a flag byte (packed or not), the
    // length of what follows, the record and the preferences as JSON (packed where that is
    // shorter), and a CRC-32 of all of it.
    static std::string Encode(const TransferredProgress& progress);

    // The progress a code holds, or why it does not: the message says what is wrong in words a
    // player can act on ("This transfer code is cut short. Copy all of it and try again.").
    struct Decoded {
        std::optional<TransferredProgress> progress;
        std::string error;
    };
    static Decoded Decode(std::string_view code);
};

}  // namespace game
