#pragma once

#include "BeamwispKit/Agents/AgentKind.hpp"
#include "BeamwispKit/Agents/AgentSample.hpp"
#include "Foundation/Date.hpp"
#include "Linux/Processes/ProcessTable.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace beamwisp {

// Finds the coding agents in the process table: reads every process's stat line once, recognises
// agents with the agent matcher, keeps the topmost agent process of each tree, and describes each
// by an AgentSample. Arguments, the costly read, are read only for interpreters, version-like
// names and catalogued executables, and kept between samples for as long as the same program runs
// under the pid (same name and start time).
//
// The terminal's output date is the modification time of its device, /dev/pts/<n> or a /dev/tty*
// node; Linux moves that time only when it would change by 8 s or more, so the date is at most
// that much behind the terminal's last output.
//
// Used from one thread at a time (the agent watch's sampling queue); nothing is locked.
class ProcessSampler {
public:
    // One row of the process table.
    struct Entry {
        std::int32_t pid = 0;
        std::int32_t ppid = 0;
        // The program's name. The kernel's is cut at 15 bytes, and a program may name its thread
        // otherwise ("MainThread"): it stands, made whole, where it begins the file name of the
        // executable or of argv[0]; otherwise the executable's file name, or where that cannot be
        // read (another user's process) argv[0]'s. A kernel thread's own name. Invalid UTF-8
        // reads as U+FFFD.
        std::string comm;
        std::int32_t tdev = -1;  // the controlling terminal's device number; -1 for none
        std::uint64_t startTime = 0;
        std::uint64_t cpuTicks = 0;  // user plus system time
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct Sources {
        std::filesystem::path procRoot = "/proc";
        std::filesystem::path devRoot = "/dev";
        long ticksPerSecond = ProcessTable::defaultTicksPerSecond();
        std::int32_t ownPID = currentPID();
        std::function<Date()> now = systemNow;
    };

    static constexpr std::size_t maxArguments = 16;

    ProcessSampler();
    explicit ProcessSampler(Sources sources);

    // The topmost agent process of each tree, by ascending pid. Reads nothing for no kinds.
    std::vector<AgentSample> sample(const std::vector<AgentKind>& kinds);
    // Every process; empty when the table cannot be read.
    std::vector<Entry> processTable();
    // Up to 16 strings, the program name first; empty when unreadable.
    std::vector<std::string> arguments(std::int32_t pid) const;
    // The terminal device's modification time, never later than `now`; none for -1 or an unknown device.
    std::optional<Date> terminalOutputDate(std::int32_t tdev, Date now) const;

    // How many pids the argument cache holds.
    std::size_t cachedArgumentCount() const { return m_argumentCache.size(); }

private:
    struct CachedArguments {
        std::string comm;
        std::uint64_t startTime;
        std::vector<std::string> arguments;
    };
    struct CachedName {
        std::string shortName;
        std::uint64_t startTime = 0;
        std::string name;
        std::uint64_t generation = 0;  // the last table that listed the process
    };
    struct Table;

    static std::int32_t currentPID();
    static Date systemNow();

    // Read once for each program a pid runs (the same kernel name and start time).
    std::string programName(std::int32_t pid, const ProcessTable::Stat& stat);
    std::string readProgramName(std::int32_t pid, const ProcessTable::Stat& stat) const;
    const std::vector<std::string>& argumentsFor(const Entry& entry);
    std::optional<AgentSample> agentSample(std::int32_t pid, const Table& table, Date now) const;
    std::optional<std::filesystem::path> terminalDevice(std::int32_t tdev) const;

    Sources m_sources;
    ProcessTable m_table;
    std::unordered_map<std::int32_t, CachedArguments> m_argumentCache;
    std::unordered_map<std::int32_t, CachedName> m_nameCache;
    std::uint64_t m_tableGeneration = 0;
};

}  // namespace beamwisp
