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
    std::string date;
    // The day's scored try (not practice): it stays the scored try when it comes back.
    bool scored = false;
    // The player was in it when it was kept: the next start goes back into it.
    bool playing = false;
    std::int32_t score = 0;
    std::vector<TileData> tiles;

    // None when nothing is kept. A kept round that does not read back is dropped with an error
    // line: the main game, which lives in the progress file, is never touched by it.
    static std::optional<KeptDailyRound> Load(engine::PreferenceStore& store);
    void Save(engine::PreferenceStore& store) const;
    static void Clear(engine::PreferenceStore& store);

    bool operator==(const KeptDailyRound&) const = default;
};

}  // namespace game
