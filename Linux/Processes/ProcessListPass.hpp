#pragma once

#include "BeamwispKit/Automation/ProcessEntry.hpp"
#include "Foundation/Date.hpp"
#include "Linux/Processes/ProcessTable.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace beamwisp {

// One reading of the user's processes for the process picker, with each one's processor share
// since the previous reading. Pure apart from reading the table.
struct ProcessListPass {
    struct CPUReading {
        std::uint64_t nanoseconds = 0;
        Date date;
    };
    struct CachedArguments {
        std::string path;
        std::vector<std::string> arguments;
    };
    using CPUTimes = std::map<std::int32_t, CPUReading>;
    using ArgumentCache = std::map<std::int32_t, CachedArguments>;

    // In the table's order: the processes of `user` except `self` that have a path. A process
    // without a CPU time gets no share and no entry in `cpuTimes`; one seen in `previous` gets its
    // share since then (0 when the time went backwards or no time passed), others none. Arguments
    // come from the cache while the process's path stays the same; the cache keeps only processes
    // with a CPU time in this pass.
    std::vector<ProcessEntry> entries;
    CPUTimes cpuTimes;
    ArgumentCache arguments;

    static ProcessListPass read(const ProcessTable& table, uid_t user, std::int32_t self, Date now,
                                const CPUTimes& previous, ArgumentCache cache);
};

}  // namespace beamwisp
