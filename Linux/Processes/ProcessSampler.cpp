/*
 * Turns one walk of the stat lines into samples of agent processes. `sample` takes the rows of
 * `processTable`, indexes them by pid, matches each row against the kinds, then lets the agent
 * tree choose the roots and fills in a sample for each. Two caches outlive a call, one for names
 * and one for arguments; both tie a pid to its start time, because a pid alone may come to mean
 * another process. Rows that vanish from the table lose their cached data in the next walk that
 * reaches the clean-up.
 */
#include "Linux/Processes/ProcessSampler.hpp"

#include "BeamwispKit/Agents/AgentMatcher.hpp"
#include "BeamwispKit/Agents/AgentTree.hpp"
#include "BeamwispKit/Automation/ProcArgs.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/UniqueDirectory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <span>

namespace beamwisp {

namespace {

// The kernel keeps 15 bytes of a program's name and a NUL.
constexpr std::size_t kernelNameLength = 15;
// Pseudo-terminals have the majors 136 to 143, 256 minors each.
constexpr unsigned firstPTYMajor = 136;
constexpr unsigned lastPTYMajor = 143;

// Passes the text through the same reader as command lines, asking for one string, so names and
// arguments are cleaned up alike and can be compared. No string at all gives an empty name.
std::string wellFormed(std::string_view text) {
    const auto strings =
        ProcArgs::nulSeparated(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 1);
    return strings.empty() ? std::string() : strings.front();
}

bool isExecutableOf(const std::vector<AgentKind>& kinds, const std::string& comm) {
    return std::any_of(kinds.begin(), kinds.end(), [&](const AgentKind& kind) {
        return std::find(kind.executables.begin(), kind.executables.end(), comm) != kind.executables.end();
    });
}

}  // namespace

// The entry pointers lead into the vector of rows in `sample`, so that vector must outlive the
// table and must not grow while it is in use.
struct ProcessSampler::Table {
    AgentTree::ParentMap parents;
    std::unordered_map<std::int32_t, const Entry*> entries;  // into the sample's rows
    AgentTree::MatchMap matches;
};

ProcessSampler::ProcessSampler() : ProcessSampler(Sources{}) {}

ProcessSampler::ProcessSampler(Sources sources)
    : m_sources(std::move(sources)),
      m_table(m_sources.procRoot, m_sources.ticksPerSecond) {
    // `m_table` was built from the value as given, before this line runs, and falls back to 100 by
    // itself; the same fallback here keeps both dividing by one rate, and never by zero.
    if (m_sources.ticksPerSecond <= 0) m_sources.ticksPerSecond = 100;
}

std::int32_t ProcessSampler::currentPID() { return static_cast<std::int32_t>(::getpid()); }

Date ProcessSampler::systemNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date::fromUnix(std::chrono::duration<double>(since).count());
}

std::vector<AgentSample> ProcessSampler::sample(const std::vector<AgentKind>& kinds) {
    if (kinds.empty()) return {};
    const std::vector<Entry> rows = processTable();

    Table table;
    table.parents.reserve(rows.size());
    table.entries.reserve(rows.size());
    for (const Entry& entry : rows) {
        table.parents[entry.pid] = entry.ppid;
        table.entries[entry.pid] = &entry;
    }
    // Runs after the index is built, since it asks the index whether the pid still stands for the
    // same name and start time. An ended process, or one that has started another program, drops
    // out here.
    std::erase_if(m_argumentCache, [&](const auto& cached) {
        const auto found = table.entries.find(cached.first);
        return found == table.entries.end() || found->second->comm != cached.second.comm ||
               found->second->startTime != cached.second.startTime;
    });

    // A shared empty list lets the choice below bind a reference without copying the cached
    // arguments.
    static const std::vector<std::string> none;
    for (const Entry& entry : rows) {
        // The sampler's own process and pid 1 cannot become agents, yet they stay in `parents`, so
        // the tree walk still sees an unbroken chain of parents.
        if (entry.pid == m_sources.ownPID || entry.pid < 2) continue;
        const bool needed = AgentMatcher::needsArguments(entry.comm) || isExecutableOf(kinds, entry.comm);
        const std::vector<std::string>& arguments = needed ? argumentsFor(entry) : none;
        if (const auto kind = AgentMatcher::match(entry.comm, arguments, kinds)) table.matches[entry.pid] = kind->id;
    }
    if (table.matches.empty()) return {};

    // Taken once, so the output dates of all samples in this call are capped by the same moment.
    const Date now = m_sources.now();
    std::vector<AgentSample> samples;
    for (const std::int32_t root : AgentTree::roots(table.matches, table.parents)) {
        if (auto sample = agentSample(root, table, now)) samples.push_back(std::move(*sample));
    }
    return samples;
}

std::vector<ProcessSampler::Entry> ProcessSampler::processTable() {
    std::vector<Entry> rows;
    // Counting up before the walk makes the first generation 1, which leaves 0 free to mark a name
    // entry that was just created.
    ++m_tableGeneration;
    m_table.forEachStat([&](std::int32_t pid, const ProcessTable::Stat& stat) {
        Entry entry{pid,
                    stat.parent,
                    {},
                    stat.terminal == 0 ? -1 : stat.terminal,
                    stat.startTime,
                    stat.userTicks + stat.systemTicks};
        entry.comm = stat.kernelThread ? wellFormed(stat.command) : programName(pid, stat);
        rows.push_back(std::move(entry));
    });
    // Only the processes still listed keep their names.
    std::erase_if(m_nameCache, [&](const auto& cached) { return cached.second.generation != m_tableGeneration; });
    return rows;
}

std::string ProcessSampler::programName(std::int32_t pid, const ProcessTable::Stat& stat) {
    // Creates an empty entry for a new pid. The generation is stamped even when the name is
    // already known, as `processTable` erases each entry without the current stamp after its walk.
    auto& cached = m_nameCache[pid];
    const bool known = cached.generation != 0 && cached.startTime == stat.startTime && cached.shortName == stat.command;
    cached.generation = m_tableGeneration;
    if (known) return cached.name;
    cached.shortName = stat.command;
    cached.startTime = stat.startTime;
    cached.name = readProgramName(pid, stat);
    return cached.name;
}

// Tries the executable's file name, then that of argv[0], and takes the first one the kernel's
// name agrees with. When vi is a link to vim.basic, the kernel says "vi", the executable does not
// agree, and argv[0] gives "vi". With no agreement the executable wins, then argv[0], then the
// kernel's name.
std::string ProcessSampler::readProgramName(std::int32_t pid, const ProcessTable::Stat& stat) const {
    const std::string kernelName = wellFormed(stat.command);
    const auto process = m_table.process(pid);
    if (!process) return kernelName;
    // The kernel's name is the program's when it is the file name the program was started by,
    // or the first 15 bytes of it.
    const auto namesProgram = [&](const std::string& file) {
        // A prefix counts only at the full 15 bytes, where the name may have been cut:
        // "systemd-journal" stands for systemd-journald, while a shorter name must match exactly.
        return file == stat.command || (stat.command.size() == kernelNameLength && file.starts_with(stat.command));
    };
    std::string executable;
    if (const auto link = process->executableLink()) executable = wellFormed(PathText::lastPathComponent(*link));
    if (!executable.empty() && namesProgram(executable)) return executable;
    // Started through a link of another name, or another user's process.
    const auto first = process->argumentVector(1);
    const std::string program = first.empty() ? std::string() : PathText::lastPathComponent(first.front());
    if (!program.empty() && namesProgram(program)) return program;
    // A name the program gave its thread ("MainThread") says nothing of what runs.
    if (!executable.empty()) return executable;
    return program.empty() ? kernelName : program;
}

// The reference points into the cache and holds until that pid's entry is erased or replaced;
// adding other pids to the map does not move it.
const std::vector<std::string>& ProcessSampler::argumentsFor(const Entry& entry) {
    const auto cached = m_argumentCache.find(entry.pid);
    if (cached != m_argumentCache.end() && cached->second.comm == entry.comm &&
        cached->second.startTime == entry.startTime)
        return cached->second.arguments;
    auto& stored = m_argumentCache[entry.pid];
    stored = CachedArguments{entry.comm, entry.startTime, arguments(entry.pid)};
    return stored.arguments;
}

std::vector<std::string> ProcessSampler::arguments(std::int32_t pid) const {
    const auto process = m_table.process(pid);
    return process ? process->argumentVector(maxArguments) : std::vector<std::string>{};
}

std::optional<AgentSample> ProcessSampler::agentSample(std::int32_t pid, const Table& table, Date now) const {
    const auto agent = table.matches.find(pid);
    const auto entry = table.entries.find(pid);
    if (agent == table.matches.end() || entry == table.entries.end()) return std::nullopt;

    AgentSample sample{pid, agent->second};
    sample.descendants = AgentTree::descendants(pid, table.parents);
    // The stat lines of this sample's table hold each process's time; a process gone meanwhile
    // counts as nothing.
    std::uint64_t ticks = entry->second->cpuTicks;
    // Adds up the whole tree below the agent, so work done by its child processes counts as its
    // own. The root's ticks are already in the sum, hence the check against counting it twice.
    for (const std::int32_t descendant : sample.descendants) {
        if (descendant == pid) continue;
        const auto found = table.entries.find(descendant);
        if (found != table.entries.end()) ticks += found->second->cpuTicks;
    }
    // 250 ticks at 100 a second make 2.5 seconds.
    sample.cpuSeconds = static_cast<double>(ticks) / static_cast<double>(m_sources.ticksPerSecond);
    if (const auto process = m_table.process(pid)) sample.cwd = process->workingFolder();
    sample.outputDate = terminalOutputDate(entry->second->tdev, now);
    return sample;
}

std::optional<std::filesystem::path> ProcessSampler::terminalDevice(std::int32_t tdev) const {
    // Widening through an unsigned type keeps a negative number from spreading its sign bit into
    // the upper half of `dev_t`, which would change the major and minor.
    const auto device = static_cast<dev_t>(static_cast<std::uint32_t>(tdev));
    const unsigned major = ::major(device);
    const unsigned minor = ::minor(device);
    // Numbers run on from one major to the next: 136 with minor 1 is pts/1, and 137 with minor 4
    // is pts/260.
    if (major >= firstPTYMajor && major <= lastPTYMajor)
        return m_sources.devRoot / "pts" / std::to_string((major - firstPTYMajor) * 256 + minor);
    // Consoles and serial lines: the tty node of that number.
    const UniqueDirectory directory(::opendir(m_sources.devRoot.c_str()));
    if (!directory) return std::nullopt;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (std::string_view(entry->d_name).substr(0, 3) != "tty") continue;
        // Symbolic links are not followed, so only a real character device whose number equals the
        // process's terminal is returned.
        struct stat status {};
        if (::fstatat(::dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISCHR(status.st_mode) && status.st_rdev == ::makedev(major, minor))
            return m_sources.devRoot / entry->d_name;
    }
    return std::nullopt;
}

std::optional<Date> ProcessSampler::terminalOutputDate(std::int32_t tdev, Date now) const {
    if (tdev == -1 || tdev == 0) return std::nullopt;
    const auto device = terminalDevice(tdev);
    if (!device) return std::nullopt;
    struct stat status {};
    if (::stat(device->c_str(), &status) != 0) return std::nullopt;
    const Date modified =
        Date::fromUnix(static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
    // A device time ahead of `now`, as after the clock was set back, reads as `now`.
    return std::min(modified, now);
}

}  // namespace beamwisp
