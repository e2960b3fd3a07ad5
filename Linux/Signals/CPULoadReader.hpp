#pragma once

#include "BeamwispKit/Automation/CPUTicks.hpp"

#include <filesystem>
#include <optional>

namespace beamwisp {

// The host's cumulative CPU ticks, from the first line of <proc>/stat ("cpu  user nice system idle
// iowait irq softirq steal guest guest_nice"), folded into the four counters the load is worked
// out from: user, nice, system + irq + softirq, idle + iowait. Steal and guest are left out
// (guest time is already inside user). Used from one thread at a time.
class CPULoadReader {
public:
    explicit CPULoadReader(std::filesystem::path procRoot = "/proc");

    // Absent when the file cannot be read or its first line is not the sum of all CPUs.
    std::optional<CPUTicks> read() const;

private:
    std::filesystem::path m_procRoot;
};

}  // namespace beamwisp
