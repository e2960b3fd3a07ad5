/*
 * Checks what is read from a proc tree: pids, paths, names, arguments, stat fields, users and
 * processor time. Most tests share one constant table over a fixture tree, so exact values can be
 * expected; the stat parser is also fed lines directly, and the last test reads the running
 * system. A process that is gone gives an empty optional or an empty list, not an error.
 */
#include "Linux/Processes/ProcessTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace beamwisp {
namespace {

std::filesystem::path procfs(const char* name) {
    const auto root = std::filesystem::path(BEAMWISP_FIXTURES) / "proc" / name;
    // The shared table below is built during static initialization, so a missing tree ends the
    // program before a test runs, instead of passing for a table without processes.
    if (!std::filesystem::is_directory(root)) throw std::runtime_error("missing fixture tree " + root.string());
    return root;
}

// 100 ticks a second, so tick counts read as hundredths of a second.
const ProcessTable table(procfs("table"), 100);

TEST(ProcessTableTest, ListsOnlyProcessFolders) {
    auto pids = table.allPIDs();
    // The order of the listing is not part of what is checked here, so the pids are sorted first.
    std::sort(pids.begin(), pids.end());
    EXPECT_EQ(pids, (std::vector<std::int32_t>{2, 101, 102, 103, 104, 105}));
}

struct PathCase {
    const char* name;
    std::int32_t pid;
    std::optional<std::string> path;
    std::optional<std::string> shortName;
};

const PathCase kPaths[] = {
    {"the executable link", 101, "/usr/bin/node", "node"},
    {"a path holding spaces and parentheses", 102, "/opt/odd/my (odd) tool)", "my (odd) tool)"},
    {"an executable replaced since start", 103, "/usr/lib/app/updater", "updater"},
    // Another user's executable link cannot be read; the command as invoked is whole, where the
    // kernel's short name is cut at 15 bytes.
    {"another user's process", 104, "/usr/libexec/language-server-protocol-daemon", "language-server"},
    {"a kernel thread", 2, "kthreadd", "kthreadd"},
    {"a process that is gone", 999, std::nullopt, std::nullopt},
};

TEST(ProcessTableTest, PathsAndNames) {
    for (const auto& c : kPaths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.processPath(c.pid), c.path);
        EXPECT_EQ(table.processName(c.pid), c.shortName);
    }
}

TEST(ProcessTableTest, RunningNamesComeFromThePathOrTheShortName) {
    // Here 104 appears under the whole name from its path, not the cut one that processName gives.
    // 105 is among the listed pids as well, and adds a name although its stat line is damaged.
    EXPECT_EQ(table.runningProcessNames(),
              (std::set<std::string>{"node", "my (odd) tool)", "updater", "language-server-protocol-daemon", "kthreadd",
                                     "broken"}));
}

TEST(ProcessTableTest, ArgumentsFollowTheProgramName) {
    // The first argument, the program's own name, is left out.
    EXPECT_EQ(table.processArguments(101), (std::vector<std::string>{"/home/u/server.js", "--port", "3000"}));
    EXPECT_EQ(table.processArguments(102), std::vector<std::string>{"-v"});
    // The kernel thread's fixture holds arguments that the kernel never gives one: they are not read.
    EXPECT_TRUE(table.processArguments(2).empty());
    EXPECT_TRUE(table.processArguments(999).empty());
}

TEST(ProcessTableTest, StatFieldsAndProcessorTime) {
    const auto odd = table.stat(102);
    ASSERT_TRUE(odd);
    // The command itself holds spaces and parentheses, so fields can be counted only after the
    // last closing one. The 7 and 3 are the ticks that add up to the 100 ms expected below.
    EXPECT_EQ(*odd, (ProcessTable::Stat{"my (odd) tool)", 'R', 101, 0, 7, 3, false, 12345}));
    // Device number 136 * 256 + 1: major 136, minor 1.
    EXPECT_EQ(table.stat(101)->terminal, 34817);
    // Times are in nanoseconds: 300 ticks at 100 a second are 3 s.
    EXPECT_EQ(table.processCPUTime(101), 3'000'000'000u);  // 250 + 50 ticks
    EXPECT_EQ(table.processCPUTime(102), 100'000'000u);
    EXPECT_FALSE(table.stat(105));  // damaged
    EXPECT_FALSE(table.processCPUTime(105));
    EXPECT_FALSE(table.processCPUTime(999));
}

struct StatCase {
    const char* name;
    const char* line;
    bool reads;
};

// A line may stop after the two processor times, as the accepted ones do, but what comes before
// them has to be complete and well formed.
const StatCase kStats[] = {
    {"no parentheses", "12 node S 1 12 12 0 -1 0 0 0 0 0 5 6", false},
    {"too few fields", "12 (node) S 1 12 12 0", false},
    {"a state of two letters", "12 (node) SS 1 12 12 0 -1 0 0 0 0 0 5 6", false},
    {"a negative time", "12 (node) S 1 12 12 0 -1 0 0 0 0 0 -5 6", false},
    {"empty command", "12 () S 1 12 12 0 -1 0 0 0 0 0 5 6", true},
    {"command of a single parenthesis", "12 ()) S 1 12 12 0 -1 0 0 0 0 0 5 6", true},
};

TEST(ProcessTableTest, ParsesStatLinesStrictly) {
    for (const auto& c : kStats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessTable::parseStat(c.line).has_value(), c.reads);
    }
    // The command runs from the first opening to the last closing parenthesis, which leaves the
    // inner one as the name.
    EXPECT_EQ(ProcessTable::parseStat("12 ()) S 1 12 12 0 -1 0 0 0 0 0 5 6")->command, ")");
    // The start time tells a pid taken again apart; a line that has it must give it whole.
    EXPECT_EQ(ProcessTable::parseStat("12 (a) S 1 12 12 0 -1 0 0 0 0 0 5 6 0 0 20 0 1 0 777 0")->startTime, 777U);
    EXPECT_FALSE(ProcessTable::parseStat("12 (a) S 1 12 12 0 -1 0 0 0 0 0 5 6 0 0 20 0 1 0 x7 0"));
}

TEST(ProcessTableTest, KernelThreadsAreToldByTheirFlags) {
    // The optional is dereferenced unchecked, so the fixture has to keep readable stat lines for 2
    // and 101.
    EXPECT_TRUE(table.stat(2)->kernelThread);
    EXPECT_FALSE(table.stat(101)->kernelThread);
}

// Each folder opened once gives what the readings by pid give.
TEST(ProcessTableTest, EveryProcessIsVisitedThroughItsOpenFolder) {
    std::vector<std::int32_t> visited;
    table.forEachProcess([&](std::int32_t pid, const ProcessTable::Process& process) {
        SCOPED_TRACE(pid);
        visited.push_back(pid);
        EXPECT_EQ(process.path(), table.processPath(pid));
        EXPECT_EQ(process.arguments(), table.processArguments(pid));
        // For 105 both sides have to be empty, since its damaged line must fail in the same way on
        // either route.
        EXPECT_EQ(process.stat(), table.stat(pid));
        EXPECT_EQ(process.userID(), table.userID(pid));
        EXPECT_EQ(process.cpuTime(), table.processCPUTime(pid));
    });
    // Compared unsorted: the visit has to follow the order of allPIDs and skip no process, not
    // even the damaged one.
    EXPECT_EQ(visited, table.allPIDs());
    EXPECT_FALSE(table.process(999));
}

TEST(ProcessTableTest, TheEffectiveUserComesFromStatus) {
    EXPECT_EQ(table.userID(101), 1000u);
    EXPECT_EQ(table.userID(104), 0u);
    EXPECT_FALSE(table.userID(999));
}

TEST(ProcessTableTest, TheLiveTableListsThisProcess) {
    const ProcessTable live;
    const auto pids = live.allPIDs();
    // Other processes come and go on a live system, so only this one's presence can be relied on.
    EXPECT_NE(std::find(pids.begin(), pids.end(), ::getpid()), pids.end());
    EXPECT_TRUE(live.processCPUTime(::getpid()));
}

}  // namespace
}  // namespace beamwisp
