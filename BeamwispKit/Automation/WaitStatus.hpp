#pragma once

#include <cstdint>

namespace beamwisp::WaitStatus {

// The exit code a shell would report for a child's raw wait status: 128 plus the signal for a
// child that a signal ended, else its exit status. 256 gives 1, 9 gives 137.
constexpr std::int32_t exitCode(std::int32_t status) {
    const std::int32_t signal = status & 0x7f;
    if (signal != 0) return 128 + signal;
    return (status >> 8) & 0xff;
}

}  // namespace beamwisp::WaitStatus
