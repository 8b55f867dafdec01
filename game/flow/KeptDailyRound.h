// A daily round that is not over, kept in the preference store: across a reload, and while the
// player is back in the main game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/TileData.h"

namespace engine {
class PreferenceStore;
}

namespace game {

struct KeptDailyRound {
    // Where a round is kept: the one last left, and today's scored try while a practice round
    // of another day is played (a practice round must not cost the day's one try).
    enum class Slot { LastLeft, ScoredTry };

    std::string date;
    // The day's scored try (not practice): it stays the scored try when it comes back.
    bool scored = false;
    // The player was in it when it was kept: the next start goes back into it.
    bool playing = false;
    std::int32_t score = 0;
    std::vector<TileData> tiles;
    // How far the day's sequence of new blocks had come, so that the round goes on with the
    // blocks an unbroken round would meet; none in a round kept before it was noted.
    std::optional<std::uint64_t> draws;
    static constexpr std::uint64_t kMaxDraws = std::uint64_t{1} << 24;
    // The round's replay code so far, so that its replay still starts from the day's first board.
    std::string replay;

    // None when nothing is kept. A kept round that does not read back is dropped with an error
    // line: the main game, which lives in the progress file, is never touched by it.
    static std::optional<KeptDailyRound> Load(engine::PreferenceStore& store, Slot slot = Slot::LastLeft);
    void Save(engine::PreferenceStore& store, Slot slot = Slot::LastLeft) const;
    static void Clear(engine::PreferenceStore& store, Slot slot = Slot::LastLeft);

    bool operator==(const KeptDailyRound&) const = default;
};

}  // namespace game
