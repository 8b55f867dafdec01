// The board of the day: its seed from the UTC date, its best score per day, the day's one
// scored try with the streak of days that have one, and the text a player shares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

namespace daily {

// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC, as YYYY-MM-DD.
std::string DateOf(std::int64_t unixSeconds);
// Whether the text is a calendar date written YYYY-MM-DD.
bool IsDate(std::string_view text);
// The same seed for the same date on every device.
std::uint32_t SeedFor(std::string_view date);
// The day before and the day after a date written YYYY-MM-DD.
std::string PreviousDay(std::string_view date);
std::string NextDay(std::string_view date);

// What a shared result tells.
struct ShareFacts {
    std::string date;
    std::int32_t score = 0;
    std::int32_t highestBlock = 0;
    std::int32_t streak = 0;
};
// "Wobbly Ten daily 2026-12-24: 1,234 points, highest block 8, streak 3", in the player's
// language: the title, a space and the result. The one place the shared text is made, so
// whatever else it carries is added here.
std::string ShareText(const ShareFacts& facts);
// The title alone ("Wobbly Ten daily 2026-12-24:"), which the result screen sets over the rest.
std::string ShareTitle(std::string_view date);

std::int32_t BestScore(const engine::PreferenceStore& store, std::string_view date);
// Keeps the better of the stored best and this score; returns the best.
std::int32_t RecordScore(engine::PreferenceStore& store, std::string_view date, std::int32_t score);

// The result of a day's first finished daily round: the one that counts.
struct DayResult {
    std::int32_t score = 0;
    std::int32_t highestBlock = 0;
    bool operator==(const DayResult&) const = default;
};
std::optional<DayResult> ScoredResult(const engine::PreferenceStore& store, std::string_view date);

// Consecutive UTC days with a scored daily round.
struct Streak {
    std::int32_t current = 0;
    std::int32_t best = 0;
    bool operator==(const Streak&) const = default;
};
// The streak as it stands on that day: it still runs when its last day is that day or the one
// before (today's board may yet be played).
Streak StreakOn(const engine::PreferenceStore& store, std::string_view today);
// Keeps the day's scored result (a day keeps its first) and brings the streak up to date.
void RecordScored(engine::PreferenceStore& store, std::string_view date, const DayResult& result);

}  // namespace daily

}  // namespace game
