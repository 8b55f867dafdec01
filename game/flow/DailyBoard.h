// The board of the day: its seed from the UTC date, its best score per day, and the line a
// player shares when it ends.
#pragma once

#include <cstdint>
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
// "Wobbly Ten daily 2026-12-24: 1,234 points, highest block 8"
std::string ShareLine(std::string_view date, std::int32_t score, std::int32_t highestBlock);

std::int32_t BestScore(const engine::PreferenceStore& store, std::string_view date);
// Keeps the better of the stored best and this score; returns the best.
std::int32_t RecordScore(engine::PreferenceStore& store, std::string_view date, std::int32_t score);

}  // namespace daily

}  // namespace game
