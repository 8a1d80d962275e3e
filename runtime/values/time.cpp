/*
 * Converts between clock readings and the runtime's time numbers, and reads the workstation clock.
 * localTime takes hour, minute and second from localtime_r and the centiseconds from what is left
 * below the whole second.
 */
#include "runtime/values/time.h"

#include <ctime>

namespace rt {

long clockTime(int hour, int minute, int second, int centisecond) {
    // Example: 01:02:03.04 gives 360000 + 12000 + 300 + 4 + 1 = 372305.
    return hour * 360000L + minute * 6000L + second * 100L + centisecond + 1;
}

HourMinuteSecond hms(long time) {
    long cs = time - 1;
    return {int(cs / 360000), int(cs / 6000 % 60), int(cs / 100 % 60), int(cs % 100)};
}

long localTime(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto sinceSecond = at - std::chrono::system_clock::from_time_t(t);
    auto cs = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    if (cs < 0) cs = 0;  // to_time_t may round up on some platforms
    return clockTime(tm.tm_hour, tm.tm_min, tm.tm_sec, int(cs % 100));
}

long clock() { return localTime(std::chrono::system_clock::now()); }

}  // namespace rt
