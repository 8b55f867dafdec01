// The quit stamp's calendar arithmetic: minutes from 0001-01-01 00:00.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/QuitClock.h"

namespace {

TEST(QuitClock, CountsMinutesFromYearOneAcrossLeapRules) {
    struct Case {
        int year, month, day, hour, minute;
        double seconds;
        double minutes;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0.0, 0.0},
        {1, 1, 2, 0, 0, 0.0, 1440.0},
        {1, 1, 1, 1, 30, 30.0, 90.5},
        {1970, 1, 1, 0, 0, 0.0, 719162.0 * 1440.0},
        // 1900 is not a leap year, 2000 is: 1 March follows 28 and 29 February.
        {1900, 3, 1, 0, 0, 0.0, (693595.0 + 59.0) * 1440.0},
        {2000, 3, 1, 0, 0, 0.0, (730119.0 + 60.0) * 1440.0},
        {9999, 12, 31, 23, 59, 0.0, 3652058.0 * 1440.0 + 1439.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_DOUBLE_EQ(game::MinutesSinceYearOne(c.year, c.month, c.day, c.hour, c.minute, c.seconds), c.minutes);
    }
}

// The machine's zone is whatever it is: every zone lies within 14 hours of UTC, and a
// moment's fraction of a second comes through.
TEST(QuitClock, AMomentReadsAsLocalTimeWithinAZoneOfUtc) {
    struct Case {
        double unixSeconds;
        int year, month, day, hour, minute;
        double seconds;
    };
    const Case cases[] = {
        {0.0, 1970, 1, 1, 0, 0, 0.0},
        {1772323199.25, 2026, 2, 28, 23, 59, 59.25},
        {1798761599.5, 2026, 12, 31, 23, 59, 59.5},
        {2147486400.0, 2038, 1, 19, 4, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        const double utc = game::MinutesSinceYearOne(c.year, c.month, c.day, c.hour, c.minute, c.seconds);
        const double local = game::LocalMinutesSinceYearOne(c.unixSeconds);
        EXPECT_LE(std::abs(local - utc), 14.0 * 60.0);
        const double minutes = local - std::floor(local);
        EXPECT_NEAR(std::fmod(minutes * 60.0, 1.0), std::fmod(c.seconds, 1.0), 1e-3);
    }
}

}  // namespace
