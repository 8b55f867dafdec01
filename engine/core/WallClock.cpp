// The wall clock: the system clock natively; the browser's Date on the web, where time_t has
// 32 bits and the C library's clock and calendar stop at 2038-01-19 03:14:07 UTC.
#include "engine/core/WallClock.h"

#include <cmath>
#include <cstdint>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <chrono>
#include <ctime>
#endif

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(double, wobbly_wall_clock_now_ms, (), { return Date.now(); });
EM_JS(void, wobbly_wall_clock_local, (double ms, int* out), {
  var d = new Date(ms);
  var fields = [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()];
  for (var i = 0; i < 6; ++i) HEAP32[(out >> 2) + i] = fields[i];
});
// clang-format on
#endif

namespace engine {

double WallClock::UnixSecondsNow() {
#if defined(__EMSCRIPTEN__)
    return wobbly_wall_clock_now_ms() / 1000.0;
#else
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
#endif
}

WallClock::LocalMoment WallClock::LocalTime(double unixSeconds) {
    const double whole = std::floor(unixSeconds);
    const double fraction = unixSeconds - whole;
    LocalMoment moment;
#if defined(__EMSCRIPTEN__)
    int fields[6] = {};
    wobbly_wall_clock_local(whole * 1000.0, fields);
    moment = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5] + fraction};
#else
    const auto seconds = static_cast<std::time_t>(static_cast<std::int64_t>(whole));
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    moment = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec + fraction};
#endif
    return moment;
}

}  // namespace engine
