#pragma once
// Timing for the benchmarks: the wall and CPU time of one call and the medians of many.
// The machine is shared, so what a benchmark compares it times in turns in one process
// and compares the medians.
#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

struct Sample {
    double wall = 0, cpu = 0;  // milliseconds
};

inline double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class F>
Sample timed(F&& f) {
    const double wall = clockMs(CLOCK_MONOTONIC), cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    f();
    return {clockMs(CLOCK_MONOTONIC) - wall, clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The samples of one side.
struct Samples {
    std::vector<double> wall, cpu;
    void add(const Sample& s) {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    Sample medians() const { return {median(wall), median(cpu)}; }
};

}  // namespace bench
