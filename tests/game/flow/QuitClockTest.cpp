// The quit stamp's calendar arithmetic: minutes from 0001-01-01 00:00.
#include <gtest/gtest.h>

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

TEST(QuitClock, NowLiesInThisCentury) {
    const double now = game::LocalMinutesSinceYearOneNow();
    EXPECT_GT(now, game::MinutesSinceYearOne(2000, 1, 1, 0, 0, 0.0));
    EXPECT_LT(now, game::MinutesSinceYearOne(2100, 1, 1, 0, 0, 0.0));
}

}  // namespace
