#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace beamwisp {

// One CPU load reading: the busy share, 0 to 100, at a moment.
struct CPUSample {
    Date date;
    double percent = 0;

    friend bool operator==(const CPUSample&, const CPUSample&) = default;
};

// Recent CPU load readings in the order they were added, oldest first; the last hour and a minute
// is kept. Compared and hashed over its samples.
struct CPUHistory {
    // On every add, samples older than this before the new one go (seconds).
    static constexpr double keep = 3660;
    // How far the readings may fall short of either end of the span that `sustained` asks about
    // (seconds), since readings come at intervals.
    static constexpr double slack = 15;

    std::vector<CPUSample> samples;

    // Appends the reading; when the oldest sample lies more than `keep` before it, every sample
    // that does goes. A sample exactly `keep` old stays.
    void add(double percent, Date date);
    void reset() { samples.clear(); }

    // Whether the load stayed at or above `threshold` percent for the `span` seconds up to `now`:
    // the readings reach back to the span's start (within the slack), the span holds readings, the
    // newest of them is no more than the slack old, and none of them is below the threshold.
    bool sustained(double threshold, double span, Date now) const;

    friend bool operator==(const CPUHistory&, const CPUHistory&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CPUSample> {
    std::size_t operator()(const beamwisp::CPUSample& sample) const noexcept;
};

template <>
struct std::hash<beamwisp::CPUHistory> {
    std::size_t operator()(const beamwisp::CPUHistory& history) const noexcept;
};
