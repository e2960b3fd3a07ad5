#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// What the in-process timing drivers share: the median of their runs and one run's time.
namespace bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double microseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The processor time the calling thread spent on the work, in microseconds: the turns that other
// processes take on a busy machine in the middle of it are left out, which wall time counts.
template <typename Work>
double threadMicroseconds(Work&& work) {
    const auto reading = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    };
    const double start = reading();
    work();
    return reading() - start;
}

}  // namespace bench
