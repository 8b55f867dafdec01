// Local date and time to minutes since year one.
#include "game/flow/QuitClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace game {

namespace {

// Days from 0001-01-01 to the date (Howard Hinnant's days-from-civil, shifted to year one).
std::int64_t DaysSinceYearOne(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;
}

}  // namespace

double MinutesSinceYearOne(int year, int month, int day, int hour, int minute, double seconds) {
    const std::int64_t days = DaysSinceYearOne(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days) * 1440.0 + hour * 60.0 + minute + seconds / 60.0;
}

double LocalMinutesSinceYearOne(double unixSeconds) {
    const double wholeSeconds = std::floor(unixSeconds);
    const auto whole = static_cast<std::time_t>(wholeSeconds);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &whole);
#else
    localtime_r(&whole, &local);
#endif
    return MinutesSinceYearOne(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec + (unixSeconds - wholeSeconds));
}

double LocalMinutesSinceYearOneNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return LocalMinutesSinceYearOne(std::chrono::duration<double>(sinceEpoch).count());
}

}  // namespace game
