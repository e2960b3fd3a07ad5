/*
 * Checks the walk from an agent's process up through its parents to the first one that owns a
 * window. The process tree is a temporary folder laid out like /proc, read by a real ProcessTable,
 * and the windows are a recorder that answers from a set of owners. The pids it was asked about
 * show the path taken; a walk that finds no window returns false and beeps once.
 */
#include "Beamwisp/Views/AgentViews/TerminalActivation.hpp"

#include "Linux/Processes/ProcessTable.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

// Windows owned by the processes the test names; every activation asked is recorded.
class RecordingAppWindows final : public AppWindows {
public:
    // Records the pid before answering, so attempts that fail are listed too.
    bool activate(std::int32_t pid) override {
        asked.push_back(pid);
        return owners.contains(pid);
    }
    void beep() override { ++beeps; }

    std::set<std::int32_t> owners;
    std::vector<std::int32_t> asked;
    int beeps = 0;
};

class TerminalActivationTest : public ::testing::Test {
protected:
    test::TemporaryFolder proc;
    ProcessTable table{proc.path()};
    RecordingAppWindows windows;

    // The parent's pid follows the name and the state, as in Linux's /proc: pid 400 with parent
    // 300 starts "400 (p400) S 300".
    void process(std::int32_t pid, std::int32_t parent) {
        std::filesystem::create_directories(proc.path() / std::to_string(pid));
        std::ofstream(proc.path() / std::to_string(pid) / "stat")
            << pid << " (p" << pid << ") S " << parent << " 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 100\n";
    }
};

TEST_F(TerminalActivationTest, TheWalkPassesTheShellAndActivatesTheTerminal) {
    process(300, 1);    // the terminal
    process(400, 300);  // its shell
    process(500, 400);  // the agent
    windows.owners = {300};
    EXPECT_TRUE(activateTerminal(500, table, windows));
    EXPECT_EQ(windows.asked, (std::vector<std::int32_t>{500, 400, 300}));
    EXPECT_EQ(windows.beeps, 0);
}

TEST_F(TerminalActivationTest, WalksThatFindNoWindowBeep) {
    // A chain of 17 processes: 1000 ← 1001 ← … ← 1016, the owner at its far end.
    for (std::int32_t pid = 1000; pid <= 1016; ++pid) process(pid, pid == 1000 ? 1 : pid - 1);
    process(700, 700);  // its own parent
    process(800, 1);
    struct Row {
        const char* name;
        std::int32_t start;
        std::set<std::int32_t> owners;
        std::vector<std::int32_t> asked;
    };
    // The pids 1016 down to 1001 are sixteen, so the walk gives up just before the owner, 1000.
    std::vector<std::int32_t> sixteen;
    for (std::int32_t pid = 1016; pid > 1000; --pid) sixteen.push_back(pid);
    // Pid 1 is not asked about even where it is an owner. Pid 700 is asked about once, as
    // following its parent would never end.
    const std::vector<Row> rows = {
        {"an owner beyond 16 processes", 1016, {1000}, sixteen},
        {"a process that is its own parent", 700, {}, {700}},
        {"a pid below 2", 1, {1}, {}},
        {"the walk reaching init", 800, {}, {800}},
        {"a process that is gone", 900, {}, {900}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh recorder, or the pids and beeps of the earlier rows would add up.
        windows = RecordingAppWindows{};
        windows.owners = row.owners;
        EXPECT_FALSE(activateTerminal(row.start, table, windows));
        EXPECT_EQ(windows.asked, row.asked);
        EXPECT_EQ(windows.beeps, 1);
    }
}

}  // namespace
}  // namespace beamwisp
