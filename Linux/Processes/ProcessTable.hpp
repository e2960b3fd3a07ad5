#pragma once

#include "Foundation/UniqueFd.hpp"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Reads the process table from <root> (normally /proc); tests pass a fixture tree. Nothing is
// cached across calls and nothing throws: a process that is gone or unreadable gives none or an
// empty list.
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
        bool kernelThread = false;    // a thread of the kernel: no executable, no arguments
        std::uint64_t startTime = 0;  // ticks after boot when the process started; 0 when the line ends sooner
        friend bool operator==(const Stat&, const Stat&) = default;
    };

    // One process's folder, held open: each of its files is read relative to the folder, so all
    // readings come from the same process even when its pid is taken again meanwhile. The stat
    // line and the arguments are read once, on first use. Move-only.
    class Process {
    public:
        std::optional<Stat> stat() const;
        // The executable's path. For a process whose executable link cannot be read (another
        // user's), the command as invoked (the first argument), else the kernel's short name; a
        // kernel thread's is its short name, without reading its (empty) arguments.
        std::optional<std::string> path() const;
        // The kernel's short name (at most 15 bytes).
        std::optional<std::string> name() const;
        // User plus system time in nanoseconds.
        std::optional<std::uint64_t> cpuTime() const;
        // The arguments after the program name; empty when unreadable and for a kernel thread.
        std::vector<std::string> arguments() const;
        // The program name as invoked and the arguments after it, at most `maxCount` strings, read
        // only as far as they go; empty when unreadable. Invalid UTF-8 reads as U+FFFD.
        std::vector<std::string> argumentVector(std::size_t maxCount) const;
        // Where the executable link points, " (deleted)" dropped; absent for another user's process.
        std::optional<std::string> executableLink() const;
        // Where the working-folder link points; absent when it cannot be read or is empty.
        std::optional<std::string> workingFolder() const;
        // The effective user id, from the "Uid:" line of the status file.
        std::optional<uid_t> userID() const;

    private:
        friend class ProcessTable;
        Process(UniqueFd folder, long ticksPerSecond) : m_folder(std::move(folder)), m_ticksPerSecond(ticksPerSecond) {}
        // The whole command line, NUL-separated; absent when unreadable.
        const std::optional<std::string>& commandLine() const;

        UniqueFd m_folder;
        long m_ticksPerSecond;
        mutable std::optional<std::optional<Stat>> m_stat;
        mutable std::optional<std::optional<std::string>> m_commandLine;
    };

    explicit ProcessTable(std::filesystem::path procRoot = "/proc", long ticksPerSecond = defaultTicksPerSecond());

    // Every positive pid, in the order the folder lists them.
    std::vector<std::int32_t> allPIDs() const;
    // Opens the folders of the listed processes one at a time, in the order the folder lists
    // them, and hands each to `visit`; a process gone before its folder opens is left out.
    void forEachProcess(const std::function<void(std::int32_t pid, const Process& process)>& visit) const;
    // Reads the stat line of every listed process, one file open each, in the order the folder
    // lists them; a process gone or unreadable is left out.
    void forEachStat(const std::function<void(std::int32_t pid, const Stat& stat)>& visit) const;
    // The process's folder; absent when the process is gone.
    std::optional<Process> process(std::int32_t pid) const;

    // The readings of Process for one pid, each opening its folder afresh.
    std::optional<std::string> processPath(std::int32_t pid) const;
    std::optional<std::string> processName(std::int32_t pid) const;
    std::optional<std::uint64_t> processCPUTime(std::int32_t pid) const;
    std::vector<std::string> processArguments(std::int32_t pid) const;
    std::optional<Stat> stat(std::int32_t pid) const;
    std::optional<uid_t> userID(std::int32_t pid) const;
    // The last component of each process's path, or its short name; every user's processes.
    std::set<std::string> runningProcessNames() const;

    // Reads one /proc/<pid>/stat line; the command ends at the last ")", so a command holding
    // spaces or ")" reads whole.
    static std::optional<Stat> parseStat(std::string_view line);
    static long defaultTicksPerSecond();

private:
    std::filesystem::path m_root;
    long m_ticksPerSecond;
};

}  // namespace beamwisp
