// A local date and time as the quit stamp needs it: 100 ns ticks counted from 0001-01-01 00:00.
#pragma once

#include <cstdint>

namespace game {

struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t kTicksPerMinute = 600'000'000;
    // 9999-12-31 23:59:59.9999999, the last moment such a stamp can name.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Minutes of kMaxTicks, rounded up; a stamp of this many minutes or more names no date.
    static constexpr double kMinutesPastMax = 5'258'964'960.0;

    // 0001-01-01 00:00 plus the given minutes (with fraction), held to the representable range.
    static DateTime FromMinutes(double minutes) {
        if (!(minutes > 0.0)) return {};
        if (minutes >= kMinutesPastMax) return {kMaxTicks};
        const auto ticks = static_cast<std::int64_t>(minutes * static_cast<double>(kTicksPerMinute));
        return {ticks < kMaxTicks ? ticks : kMaxTicks};
    }

    bool operator==(const DateTime&) const = default;
};

}  // namespace game
