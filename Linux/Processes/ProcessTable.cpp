/*
 * Reads processes from a proc tree, whose root can also be a plain folder of fixtures. The walks
 * list the numeric folder names and hand each one on, either as an open `Process` or, more
 * cheaply, as its parsed stat line alone. A `Process` holds its folder's descriptor and reads
 * files relative to it when first asked, keeping the stat and command lines for later calls.
 * Processes may end at any moment, so a failed open or read yields an empty result or skips the
 * entry instead of stopping the walk.
 */
#include "Linux/Processes/ProcessTable.hpp"

#include "BeamwispKit/Automation/ProcArgs.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/UniqueDirectory.hpp"
#include "Foundation/UniqueFd.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>

namespace beamwisp {

namespace {

// PF_KTHREAD among the flags of the stat line.
constexpr std::uint64_t kernelThreadFlag = 0x00200000;
constexpr std::size_t readChunk = 4096;

// Reads a file of the folder, whole or up to the chunk that ends its `maxStrings`-th NUL-terminated
// string. /proc files report no size; each gives all it has in one read when the buffer has room,
// as a regular file (a fixture tree) does up to its end, so a read that fills less than the room
// it had ends the file, without a further read that returns nothing.
std::optional<std::string> readWhole(int folder, const char* name,
                                     std::size_t maxStrings = std::numeric_limits<std::size_t>::max()) {
    const UniqueFd fd(::openat(folder, name, O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    // Each chunk is read on the stack and appended as it came, so the text is allocated to the
    // size read rather than cleared to a whole chunk first.
    char chunk[readChunk];
    std::string text;
    std::size_t strings = 0;
    for (;;) {
        const ssize_t count = ::read(fd.get(), chunk, readChunk);
        // A signal that interrupts the read before any byte came is no failure; the same read is
        // tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        const std::string_view read(chunk, static_cast<std::size_t>(count));
        text.append(read);
        // A file of 5000 bytes ends here on the second read, with 904 bytes. One of exactly 4096
        // needs another read, which returns 0 and ends here as well.
        if (read.size() < readChunk) return text;
        strings += static_cast<std::size_t>(std::count(read.begin(), read.end(), '\0'));
        // The limit is checked only after a full chunk, so the text may hold more than
        // `maxStrings` strings, or a last one cut short; the caller takes the count it wants.
        if (strings >= maxStrings) return text;
    }
}

std::optional<std::string> readLink(int folder, const char* name) {
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name, target, sizeof target);
    // readlinkat cuts a long target without an error and adds no NUL, so a result that fills the
    // buffer may be incomplete and counts as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

// The whole name must be a positive number that fits: "self", "12a", "0" and an overflowing number
// are all refused, which leaves out the other entries of /proc.
std::optional<std::int32_t> pidOf(std::string_view name) {
    std::int32_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

// Accepts the text only when the number takes up all of it and fits the type; an empty text, a
// trailing character or a minus sign for an unsigned type gives nothing.
template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The fields separated by white space, as many as `wanted` at most.
std::vector<std::string_view> fieldsOf(std::string_view text, std::size_t wanted) {
    std::vector<std::string_view> fields;
    constexpr std::string_view space = " \t\n";
    std::size_t at = text.find_first_not_of(space);
    while (at != std::string_view::npos && fields.size() < wanted) {
        // The last field may have no space after it; the search then gives npos, which `min` turns
        // into the end of the text. The next search starts at that end and finishes the loop.
        const std::size_t end = std::min(text.find_first_of(space, at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(space, end);
    }
    return fields;
}

// Lists the folder's entries whose names are pids, with the folder's descriptor to open them by.
template <typename Visit>
void listPIDs(const std::filesystem::path& root, Visit&& visit) {
    const UniqueDirectory directory(::opendir(root.c_str()));
    if (!directory) return;
    while (const dirent* entry = ::readdir(directory.get())) {
        // The descriptor and the name belong to the open directory and hold only during the visit;
        // the next readdir may overwrite the name.
        if (const auto pid = pidOf(entry->d_name)) visit(::dirfd(directory.get()), entry->d_name, *pid);
    }
}

}  // namespace

// sysconf answers -1 when it cannot tell, so a rate of zero or less becomes 100. The rate is
// therefore positive wherever `cpuTime` divides by it.
ProcessTable::ProcessTable(std::filesystem::path procRoot, long ticksPerSecond)
    : m_root(std::move(procRoot)),
      m_ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 100) {}

long ProcessTable::defaultTicksPerSecond() { return ::sysconf(_SC_CLK_TCK); }

std::vector<std::int32_t> ProcessTable::allPIDs() const {
    std::vector<std::int32_t> pids;
    listPIDs(m_root, [&](int, const char*, std::int32_t pid) { pids.push_back(pid); });
    return pids;
}

// Each folder is opened before the visit. On /proc that descriptor stays tied to the process it
// was opened for, so if it ends and its pid is reused, later reads fail instead of describing the
// newcomer. The `Process` is a temporary, so a visitor must not keep a reference to it.
void ProcessTable::forEachProcess(const std::function<void(std::int32_t, const Process&)>& visit) const {
    listPIDs(m_root, [&](int root, const char* name, std::int32_t pid) {
        UniqueFd folder(::openat(root, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder) visit(pid, Process(std::move(folder), m_ticksPerSecond));
    });
}

// Opens the stat file straight from the root's descriptor, one open per process instead of two.
// Entries that have gone or do not parse are passed over.
void ProcessTable::forEachStat(const std::function<void(std::int32_t, const Stat&)>& visit) const {
    listPIDs(m_root, [&](int root, const char* name, std::int32_t pid) {
        // Ten digits of a pid, "/stat" and the NUL take 16 bytes, well within the buffer.
        char path[32];
        std::snprintf(path, sizeof path, "%s/stat", name);
        const auto line = readWhole(root, path);
        if (!line) return;
        if (const auto stat = parseStat(*line)) visit(pid, *stat);
    });
}

std::optional<ProcessTable::Process> ProcessTable::process(std::int32_t pid) const {
    const std::string path = (m_root / std::to_string(pid)).native();
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return std::nullopt;
    return Process(std::move(folder), m_ticksPerSecond);
}

// This and the other lookups by pid open the folder afresh on each call, so two calls in a row may
// meet different processes under a reused pid. Several facts about one process should come from a
// single `process` result.
std::optional<std::string> ProcessTable::processPath(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->path() : std::nullopt;
}

std::optional<std::string> ProcessTable::processName(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->name() : std::nullopt;
}

std::optional<std::uint64_t> ProcessTable::processCPUTime(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->cpuTime() : std::nullopt;
}

std::vector<std::string> ProcessTable::processArguments(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->arguments() : std::vector<std::string>{};
}

std::optional<ProcessTable::Stat> ProcessTable::stat(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->stat() : std::nullopt;
}

std::optional<uid_t> ProcessTable::userID(std::int32_t pid) const {
    const auto found = process(pid);
    return found ? found->userID() : std::nullopt;
}

std::set<std::string> ProcessTable::runningProcessNames() const {
    std::set<std::string> names;
    forEachProcess([&](std::int32_t, const Process& process) {
        if (const auto path = process.path()) names.insert(PathText::lastPathComponent(*path));
    });
    return names;
}

// The outer optional tells whether the file was read, the inner one whether that worked. A failure
// is remembered too, so every answer drawn from the stat line of one `Process` rests on the same
// reading.
std::optional<ProcessTable::Stat> ProcessTable::Process::stat() const {
    if (!m_stat) {
        const auto line = readWhole(m_folder.get(), "stat");
        m_stat = line ? parseStat(*line) : std::nullopt;
    }
    return *m_stat;
}

// Stores the whole file, in the same two layers as `stat`. The reference is good for as long as
// this `Process` lives.
const std::optional<std::string>& ProcessTable::Process::commandLine() const {
    if (!m_commandLine) m_commandLine = readWhole(m_folder.get(), "cmdline");
    return *m_commandLine;
}

std::optional<std::string> ProcessTable::Process::path() const {
    // A kernel thread has no executable; the stat line tells, where it was read already.
    if (m_stat && *m_stat && (*m_stat)->kernelThread) return (*m_stat)->command;
    // The link is refused for many processes of other users, so weaker sources follow in order: a
    // kernel thread's own name, argv[0], and last the comm file. The result may thus be a bare
    // name and not a full path.
    if (auto link = executableLink()) return link;
    const auto fields = stat();
    if (fields && fields->kernelThread) return fields->command;
    if (const auto& arguments = commandLine()) {
        const auto first = ProcArgs::nulSeparated(bytesOf(*arguments), 1);
        if (!first.empty() && !first.front().empty()) return first.front();
    }
    return name();
}

std::optional<std::string> ProcessTable::Process::executableLink() const {
    auto path = readLink(m_folder.get(), "exe");
    // The kernel marks an executable replaced on disk since the process started.
    constexpr std::string_view deleted = " (deleted)";
    // "/usr/bin/tool (deleted)" becomes "/usr/bin/tool", so a program updated while it runs keeps
    // the same path.
    if (path && path->ends_with(deleted)) path->resize(path->size() - deleted.size());
    return path;
}

std::optional<std::string> ProcessTable::Process::workingFolder() const {
    const auto link = readLink(m_folder.get(), "cwd");
    if (!link) return std::nullopt;
    const auto text = ProcArgs::nulSeparated(bytesOf(*link), 1);
    if (text.empty() || text.front().empty()) return std::nullopt;
    return text.front();
}

std::vector<std::string> ProcessTable::Process::argumentVector(std::size_t maxCount) const {
    if (maxCount == 0) return {};
    // A command line read earlier is used again, but the shortened read made here is not stored:
    // `commandLine` would take it for the whole, and `arguments` would lose its tail.
    const auto strings =
        m_commandLine && *m_commandLine ? *m_commandLine : readWhole(m_folder.get(), "cmdline", maxCount);
    if (!strings) return {};
    return ProcArgs::nulSeparated(bytesOf(*strings), maxCount);
}

std::optional<std::string> ProcessTable::Process::name() const {
    auto name = readWhole(m_folder.get(), "comm");
    if (!name) return std::nullopt;
    // The kernel ends the comm file with a newline, which is not part of the name.
    if (name->ends_with('\n')) name->pop_back();
    if (name->empty()) return std::nullopt;
    return name;
}

std::optional<std::uint64_t> ProcessTable::Process::cpuTime() const {
    const auto fields = stat();
    if (!fields) return std::nullopt;
    const auto ticks = fields->userTicks + fields->systemTicks;
    // 250 ticks at 100 a second give 2,500,000,000 ns. Working in doubles avoids overflow in the
    // multiplication, and whole nanoseconds stay exact up to 2^53, about 104 days of processor
    // time.
    return static_cast<std::uint64_t>(static_cast<double>(ticks) * 1e9 / static_cast<double>(m_ticksPerSecond));
}

// Leaves out argv[0], unlike `argumentVector`: "sleep 10" gives just "10". Kernel threads,
// unreadable command lines and empty ones give an empty list.
std::vector<std::string> ProcessTable::Process::arguments() const {
    const auto fields = stat();
    if (fields && fields->kernelThread) return {};
    const auto& arguments = commandLine();
    if (!arguments) return {};
    auto all = ProcArgs::nulSeparated(bytesOf(*arguments));
    if (all.empty()) return {};
    all.erase(all.begin());
    return all;
}

std::optional<uid_t> ProcessTable::Process::userID() const {
    const auto status = readWhole(m_folder.get(), "status");
    if (!status) return std::nullopt;
    // The leading newline ties the label to the start of a line, so the same letters inside
    // another line's value do not match.
    constexpr std::string_view label = "\nUid:";
    const std::size_t at = status->find(label);
    if (at == std::string::npos) return std::nullopt;
    const std::string_view line = std::string_view(*status).substr(at + label.size());
    // Real, effective, saved and file-system ids.
    const auto ids = fieldsOf(line.substr(0, line.find('\n')), 2);
    // Takes the second id, the effective one: for "1000 0 0 0", a set-user-ID program started by
    // user 1000, the answer is 0.
    return ids.size() == 2 ? numberOf<uid_t>(ids[1]) : std::nullopt;
}

std::optional<ProcessTable::Stat> ProcessTable::parseStat(std::string_view line) {
    // "<pid> (<command>) <state> <ppid> <pgrp> <session> <tty_nr> <tpgid> <flags> <minflt>
    //  <cminflt> <majflt> <cmajflt> <utime> <stime> …"
    const auto open = line.find('(');
    // The command may itself hold spaces and parentheses, so it runs from the first "(" to the
    // last ")": "42 (a) b) S 1" gives the command "a) b" and the state S. Splitting the whole line
    // at spaces would shift the later fields.
    const auto close = line.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    const auto fields = fieldsOf(line.substr(close + 1), 20);
    // The first field after the command is the third of the line, so index 0 is the state and
    // index 12 the system time, the last one required. A line with 13 to 19 such fields is still
    // accepted, with a start time of 0.
    if (fields.size() < 13 || fields[0].size() != 1) return std::nullopt;
    // The start time is the 22nd field of the line, the 20th after the command.
    const auto start = fields.size() == 20 ? numberOf<std::uint64_t>(fields[19]) : std::optional<std::uint64_t>(0);
    const auto parent = numberOf<std::int32_t>(fields[1]);
    const auto terminal = numberOf<std::int32_t>(fields[4]);
    const auto flags = numberOf<std::uint64_t>(fields[6]);
    const auto user = numberOf<std::uint64_t>(fields[11]);
    const auto system = numberOf<std::uint64_t>(fields[12]);
    // One number that does not parse rejects the whole line, so a `Stat` is never half filled.
    if (!parent || !terminal || !flags || !user || !system || !start) return std::nullopt;
    return Stat{std::string(line.substr(open + 1, close - open - 1)),
                fields[0][0],
                *parent,
                *terminal,
                *user,
                *system,
                (*flags & kernelThreadFlag) != 0,
                *start};
}

}  // namespace beamwisp
