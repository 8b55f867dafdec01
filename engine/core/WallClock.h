// The device's wall clock and calendar: the only reads of them, for the front ends (the daily
// board's date) and the quit stamp. Moments are seconds since 1970-01-01 00:00 UTC as a double,
// which reach far past January 2038 on every platform, the web's 32-bit time_t included.
#pragma once

namespace engine {

class WallClock {
public:
    struct LocalMoment {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
        double seconds = 0.0;
    };

    static double UnixSecondsNow();
    // The moment on the device's local calendar, in its zone as the zone stood then.
    static LocalMoment LocalTime(double unixSeconds);
};

}  // namespace engine
