// The player's statistics over every round: kept in the preference store, apart from the
// player record, and brought up to date when a round ends.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

struct RoundResult {
    bool won = false;
    std::int32_t score = 0;
    std::int32_t highestBlock = 0;
    bool daily = false;
};

struct Statistics {
    // The bar chart shows the highest block of at most this many latest rounds.
    static constexpr std::size_t kRecentRounds = 50;

    std::int32_t roundsPlayed = 0;
    std::int32_t roundsWon = 0;
    std::int32_t bestScore = 0;
    std::int32_t highestBlock = 0;
    std::int32_t currentStreak = 0;
    std::int32_t bestStreak = 0;
    std::int32_t dailyPlayed = 0;
    // Oldest first.
    std::vector<std::int32_t> recentHighest;

    // Won rounds per round played, 0 before the first round.
    double WinRate() const;
    void Record(const RoundResult& round);

    // Missing or damaged entries read as 0 (or as no rounds for the chart).
    static Statistics Load(const engine::PreferenceStore& store);
    void Save(engine::PreferenceStore& store) const;

    bool operator==(const Statistics&) const = default;
};

}  // namespace game
