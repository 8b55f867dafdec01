// The quit stamp's clock: the device's local date and time as minutes (with fraction) since
// 0001-01-01 00:00, read from the engine's wall clock.
#pragma once

#include <cstdint>

namespace game {

// Minutes from 0001-01-01 00:00 to the given local calendar moment (proleptic Gregorian).
double MinutesSinceYearOne(int year, int month, int day, int hour, int minute, double seconds);

// A moment (seconds since 1970-01-01 00:00 UTC, with fraction) as the device's local date and
// time, in those minutes.
double LocalMinutesSinceYearOne(double unixSeconds);

// The current local date and time, in those minutes.
double LocalMinutesSinceYearOneNow();

}  // namespace game
