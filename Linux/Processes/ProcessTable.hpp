#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Reads the process table from <root> (normally /proc); tests pass a fixture tree. Nothing is
// cached and nothing throws: a process that is gone or unreadable gives none or an empty list.
class ProcessTable {
public:
    // The fields of /proc/<pid>/stat that are used here.
    struct Stat {
        std::string command;  // as the kernel keeps it: cut at 15 bytes, may hold spaces and ")"
        char state = '?';
        std::int32_t parent = 0;
        std::int32_t terminal = 0;  // the controlling terminal's device number; 0 for none
        std::uint64_t userTicks = 0;
        std::uint64_t systemTicks = 0;
        friend bool operator==(const Stat&, const Stat&) = default;
    };

    explicit ProcessTable(std::filesystem::path procRoot = "/proc", long ticksPerSecond = defaultTicksPerSecond());

    // Every positive pid, in the order the folder lists them.
    std::vector<std::int32_t> allPIDs() const;
    // The executable's path. For a process whose executable link cannot be read (another user's),
    // the command as invoked (the first argument), else the kernel's short name.
    std::optional<std::string> processPath(std::int32_t pid) const;
    // The kernel's short name (at most 15 bytes).
    std::optional<std::string> processName(std::int32_t pid) const;
    // The last component of each process's path, or its short name; every user's processes.
    std::set<std::string> runningProcessNames() const;
    // User plus system time in nanoseconds.
    std::optional<std::uint64_t> processCPUTime(std::int32_t pid) const;
    // The arguments after the program name; empty when unreadable.
    std::vector<std::string> processArguments(std::int32_t pid) const;
    std::optional<Stat> stat(std::int32_t pid) const;
    // The effective user id, from the "Uid:" line of /proc/<pid>/status.
    std::optional<uid_t> userID(std::int32_t pid) const;

    // Reads one /proc/<pid>/stat line; the command ends at the last ")", so a command holding
    // spaces or ")" reads whole.
    static std::optional<Stat> parseStat(std::string_view line);
    static long defaultTicksPerSecond();

private:
    std::filesystem::path folder(std::int32_t pid) const;

    std::filesystem::path m_root;
    long m_ticksPerSecond;
};

}  // namespace beamwisp
