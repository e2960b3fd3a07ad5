#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace beamwisp {

// The host's cumulative CPU tick counters, summed over all processors. The counters may be reset
// or wrap, so a later reading is not always larger.
struct CPUTicks {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;

    // The busy share, 0 to 100, of the ticks between two readings, earlier first. A counter that
    // went backwards counts as unchanged; no ticks at all give 0.
    static double busyPercent(const CPUTicks& from, const CPUTicks& to);

    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CPUTicks> {
    std::size_t operator()(const beamwisp::CPUTicks& ticks) const noexcept;
};
