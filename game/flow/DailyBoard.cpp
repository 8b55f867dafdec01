// The daily seed, share line and best score.
#include "game/flow/DailyBoard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "engine/io/PreferenceStore.h"
#include "game/GameInfo.h"
#include "game/locale/Localization.h"

namespace game::daily {

namespace {

// Turns UTC dates into board seeds, share text and preference entries. Dates travel as YYYY-MM-DD
// text; DaysOf and DateOf convert them to day numbers and back, which is how neighbouring days are
// found. Best score and first scored result have keys per date, while the streak lives in three
// keys shared by all dates. RecordScored writes the result and streak, and ScoredResult and
// StreakOn read them back, holding stored numbers to their valid ranges.
std::string BestKey(std::string_view date) { return "daily.best." + std::string(date); }
std::string ScoreKey(std::string_view date) { return "daily.score." + std::string(date); }
std::string BlockKey(std::string_view date) { return "daily.block." + std::string(date); }
constexpr const char* kStreak = "daily.streak";
constexpr const char* kBestStreak = "daily.bestStreak";
constexpr const char* kLastScored = "daily.lastScored";

// Checks nothing itself: the characters must exist and be digits. From "2026-12-24", at 5 and
// count 2 give 12.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to a date written YYYY-MM-DD (the inverse of DateOf).
std::int64_t DaysOf(std::string_view date) {
    std::int64_t year = Digits(date, 0, 4);
    const std::int64_t month = Digits(date, 5, 2);
    const std::int64_t day = Digits(date, 8, 2);
    // Years are counted from March, so that a leap day falls at the year's end: 2026-02-10 belongs
    // to year 2025 here.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    // Days since 1 March. The 153 formula gives the days before each month: 0 for March, 31 for
    // April, 61 for May. 24 December gives 275 + 23 = 298.
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so the
    // latter comes out as 0.
    return era * 146097 + doe - 719468;
}

std::string Shifted(std::string_view date, std::int64_t days) {
    // DaysOf reads fixed positions, so text that is no date must stop here; it gives an empty
    // string.
    if (!IsDate(date)) return std::string();
    return DateOf((DaysOf(date) + days) * 86400);
}

}  // namespace

std::string PreviousDay(std::string_view date) { return Shifted(date, -1); }
std::string NextDay(std::string_view date) { return Shifted(date, 1); }

std::string DateOf(std::int64_t unixSeconds) {
    // Days to a civil date in the proleptic Gregorian calendar (eras of 400 years).
    std::int64_t days = unixSeconds / 86400;
    // Division rounds towards zero, but a moment before 1970 belongs to the day below: -1 second
    // is day -1, 1969-12-31.
    if (unixSeconds % 86400 < 0) --days;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives a year from 0 to 399.
    // The era's last day, 146096, becomes 145999 and so year 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula in DaysOf: day 298 gives month index 9, December, and 298 - 275
    // + 1 = 24.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day));
    return text;
}

bool IsDate(std::string_view text) {
    // The length must be tested first, as the positions read below exist only in ten characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // 2028-02-29 passes and 2026-02-29 does not; of the century years, 2000 has the day and 1900
    // lacks it.
    const int inMonth = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= inMonth;
}

std::uint32_t SeedFor(std::string_view date) {
    // FNV-1a: fixed arithmetic, so every platform turns a date into the same seed.
    std::uint32_t hash = 2166136261u;
    // The prefix is part of the seed: changing it would change every day's blocks, also for kept
    // rounds that resume their sequence from this seed.
    for (char c : std::string("daily ") + std::string(date)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string ShareTitle(std::string_view date) {
    return Tr("{game} daily {date}:", {{"game", kGameName}, {"date", std::string(date)}});
}

std::string ShareText(const ShareFacts& facts) {
    return ShareTitle(facts.date) + " " +
           Tr("{score} points, highest block {block}, streak {streak}",
              {{"score", LocalNumber(facts.score)},
               {"block", std::to_string(facts.highestBlock)},
               {"streak", std::to_string(facts.streak)}});
}

std::int32_t BestScore(const engine::PreferenceStore& store, std::string_view date) {
    return std::max<std::int32_t>(0, store.GetInt(BestKey(date), 0));
}

std::int32_t RecordScore(engine::PreferenceStore& store, std::string_view date, std::int32_t score) {
    // A lower score rewrites the old best: with 500 stored, 300 keeps and returns 500.
    const std::int32_t best = std::max(BestScore(store, date), score);
    store.SetInt(BestKey(date), best);
    return best;
}

}  // namespace game::daily

namespace game::daily {

std::optional<DayResult> ScoredResult(const engine::PreferenceStore& store, std::string_view date) {
    // Asks for the key itself, since a scored round of 0 points must still count as played.
    if (!store.HasKey(ScoreKey(date))) return std::nullopt;
    return DayResult{std::max<std::int32_t>(0, store.GetInt(ScoreKey(date), 0)),
                     std::clamp<std::int32_t>(store.GetInt(BlockKey(date), 0), 0, 10)};
}

Streak StreakOn(const engine::PreferenceStore& store, std::string_view today) {
    Streak streak;
    streak.best = std::max<std::int32_t>(0, store.GetInt(kBestStreak, 0));
    const std::string last = store.GetString(kLastScored);
    // If the last scored day is older than yesterday, current stays 0 though the stored count
    // remains; RecordScored restarts it at the next scored day.
    if (IsDate(last) && (last == today || last == PreviousDay(today)))
        streak.current = std::max<std::int32_t>(0, store.GetInt(kStreak, 0));
    streak.best = std::max(streak.best, streak.current);
    return streak;
}

void RecordScored(engine::PreferenceStore& store, std::string_view date, const DayResult& result) {
    // The first result stands, and a repeated call can't count the same day twice in the streak.
    if (ScoredResult(store, date)) return;
    // Result and streak belong in one write: with the result alone stored, the check above would
    // keep the day out of the streak for good.
    const engine::PreferenceStore::Batch batch(store);
    store.SetInt(ScoreKey(date), result.score);
    store.SetInt(BlockKey(date), result.highestBlock);
    const std::string last = store.GetString(kLastScored);
    // Only a later day moves the streak on: a day before the last one cannot join it.
    if (IsDate(last) && DaysOf(date) <= DaysOf(last)) return;
    const std::int32_t before = std::max<std::int32_t>(0, store.GetInt(kStreak, 0));
    // With 2 stored and yesterday as the last day, the streak becomes 3; after a gap it is 1. At
    // the largest int it stays put instead of overflowing.
    const std::int32_t streak = last == PreviousDay(date) ? (before < std::numeric_limits<std::int32_t>::max() ? before + 1 : before) : 1;
    store.SetInt(kStreak, streak);
    store.SetInt(kBestStreak, std::max(streak, store.GetInt(kBestStreak, 0)));
    store.SetString(kLastScored, date);
}

}  // namespace game::daily
