// Local date and time to minutes since year one.
#include "game/flow/QuitClock.h"


#include "engine/core/WallClock.h"

namespace game {

namespace {

// Days from 0001-01-01 to the date (Howard Hinnant's days-from-civil, shifted to year one).
std::int64_t DaysSinceYearOne(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so that a leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March 1 gives 0 and January 1 gives 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    // For 0001-01-01 the shifted year is 0 and doe is 306, so daysSince1970 is -719162 and the
    // result is 0.
    return daysSince1970 + 719162;
}

}  // namespace

double MinutesSinceYearOne(int year, int month, int day, int hour, int minute, double seconds) {
    const std::int64_t days = DaysSinceYearOne(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 0001-01-02 01:30:30 gives 1440 + 60 + 30 + 0.5 = 1530.5.
    return static_cast<double>(days) * 1440.0 + hour * 60.0 + minute + seconds / 60.0;
}

double LocalMinutesSinceYearOne(double unixSeconds) {
    const engine::WallClock::LocalMoment local = engine::WallClock::LocalTime(unixSeconds);
    return MinutesSinceYearOne(local.year, local.month, local.day, local.hour, local.minute, local.seconds);
}

double LocalMinutesSinceYearOneNow() { return LocalMinutesSinceYearOne(engine::WallClock::UnixSecondsNow()); }

}  // namespace game
