#pragma once
// Times are LONG centiseconds since midnight plus 1: 1 is 00:00:00.00, 8640000 is
// 23:59:59.99, and 0 means "no time".
#include <chrono>

namespace rt {

inline constexpr long kTimeMidnight = 1;
inline constexpr long kTimeLast = 8640000;  // 23:59:59.99

struct HourMinuteSecond {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int centisecond = 0;
    friend bool operator==(const HourMinuteSecond&, const HourMinuteSecond&) = default;
};

// The time of a clock reading; parts are not checked (61 minutes run into the next hour).
long clockTime(int hour, int minute, int second = 0, int centisecond = 0);
// The clock reading of a time, for any time from 1 to kTimeLast.
HourMinuteSecond hms(long time);

// Now on this workstation's clock, and the time of a moment in local time.
long clock();
long localTime(std::chrono::system_clock::time_point at);

}  // namespace rt
