#include "Linux/Processes/ProcessTable.hpp"

#include "BeamwispKit/Automation/ProcArgs.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <iterator>
#include <sstream>

namespace beamwisp {

namespace {

namespace fs = std::filesystem;

// /proc files report no size, so they are read until the end; plain reads keep a whole-table
// pass cheap.
std::optional<std::string> readWhole(const fs::path& file) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) return text;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<std::int32_t> pidOf(std::string_view name) {
    std::int32_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

ProcessTable::ProcessTable(std::filesystem::path procRoot, long ticksPerSecond)
    : m_root(std::move(procRoot)),
      m_ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 100) {}

long ProcessTable::defaultTicksPerSecond() { return ::sysconf(_SC_CLK_TCK); }

std::filesystem::path ProcessTable::folder(std::int32_t pid) const { return m_root / std::to_string(pid); }

std::vector<std::int32_t> ProcessTable::allPIDs() const {
    std::vector<std::int32_t> pids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_root, error)) {
        if (const auto pid = pidOf(entry.path().filename().native())) pids.push_back(*pid);
    }
    return pids;
}

std::optional<std::string> ProcessTable::processPath(std::int32_t pid) const {
    std::error_code error;
    std::string target = fs::read_symlink(folder(pid) / "exe", error).native();
    if (!error && !target.empty()) {
        // The kernel marks an executable replaced on disk since the process started.
        constexpr std::string_view deleted = " (deleted)";
        if (target.ends_with(deleted)) target.resize(target.size() - deleted.size());
        return target;
    }
    if (const auto arguments = readWhole(folder(pid) / "cmdline")) {
        const auto first = ProcArgs::nulSeparated(bytesOf(*arguments), 1);
        if (!first.empty() && !first.front().empty()) return first.front();
    }
    return processName(pid);
}

std::optional<std::string> ProcessTable::processName(std::int32_t pid) const {
    auto name = readWhole(folder(pid) / "comm");
    if (!name) return std::nullopt;
    if (name->ends_with('\n')) name->pop_back();
    if (name->empty()) return std::nullopt;
    return name;
}

std::set<std::string> ProcessTable::runningProcessNames() const {
    std::set<std::string> names;
    for (const auto pid : allPIDs()) {
        if (const auto path = processPath(pid)) names.insert(PathText::lastPathComponent(*path));
    }
    return names;
}

std::optional<std::uint64_t> ProcessTable::processCPUTime(std::int32_t pid) const {
    const auto fields = stat(pid);
    if (!fields) return std::nullopt;
    const auto ticks = fields->userTicks + fields->systemTicks;
    return static_cast<std::uint64_t>(static_cast<double>(ticks) * 1e9 / static_cast<double>(m_ticksPerSecond));
}

std::vector<std::string> ProcessTable::processArguments(std::int32_t pid) const {
    const auto arguments = readWhole(folder(pid) / "cmdline");
    if (!arguments) return {};
    auto all = ProcArgs::nulSeparated(bytesOf(*arguments));
    if (all.empty()) return {};
    all.erase(all.begin());
    return all;
}

std::optional<ProcessTable::Stat> ProcessTable::stat(std::int32_t pid) const {
    const auto line = readWhole(folder(pid) / "stat");
    return line ? parseStat(*line) : std::nullopt;
}

std::optional<ProcessTable::Stat> ProcessTable::parseStat(std::string_view line) {
    // "<pid> (<command>) <state> <ppid> <pgrp> <session> <tty_nr> <tpgid> <flags> <minflt>
    //  <cminflt> <majflt> <cmajflt> <utime> <stime> …"
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    Stat stat;
    stat.command = std::string(line.substr(open + 1, close - open - 1));
    std::istringstream rest{std::string(line.substr(close + 1))};
    std::vector<std::string> fields{std::istream_iterator<std::string>(rest), std::istream_iterator<std::string>()};
    if (fields.size() < 13 || fields[0].size() != 1) return std::nullopt;
    stat.state = fields[0][0];
    const auto parent = numberOf<std::int32_t>(fields[1]);
    const auto terminal = numberOf<std::int32_t>(fields[4]);
    const auto user = numberOf<std::uint64_t>(fields[11]);
    const auto system = numberOf<std::uint64_t>(fields[12]);
    if (!parent || !terminal || !user || !system) return std::nullopt;
    stat.parent = *parent;
    stat.terminal = *terminal;
    stat.userTicks = *user;
    stat.systemTicks = *system;
    return stat;
}

std::optional<uid_t> ProcessTable::userID(std::int32_t pid) const {
    const auto status = readWhole(folder(pid) / "status");
    if (!status) return std::nullopt;
    std::istringstream lines(*status);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("Uid:")) continue;
        std::istringstream ids(line.substr(4));
        std::string real, effective;
        ids >> real >> effective;
        return numberOf<uid_t>(effective);
    }
    return std::nullopt;
}

}  // namespace beamwisp
