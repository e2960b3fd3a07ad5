/*
 * Checks how a pass over the process table becomes a list of one user's processes, each with its
 * processor share since the pass before. The tests rewrite a fake proc tree between passes and
 * hand the CPU times and arguments of one result to the next read, which is how a pass knows about
 * its predecessor. A first pass gets empty ones and so has no shares to report.
 */
#include "Linux/Processes/ProcessListPass.hpp"

#include "support/Linux/FakeProcTree.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using test::FakeProcTree;

constexpr uid_t kUser = 1000;
constexpr std::int32_t kSelf = 50;
const Date kStart{700'000'000};

class ProcessListPassTest : public ::testing::Test {
protected:
    FakeProcTree proc;
    // Built from the root of proc, so it has to be declared after it.
    ProcessTable table{proc.root(), 100};

    ProcessListPass pass(Date now, const ProcessListPass& before) const {
        return ProcessListPass::read(table, kUser, kSelf, now, before.cpuTimes, before.arguments);
    }
    static std::optional<double> percentOf(const ProcessListPass& pass, std::int32_t pid) {
        for (const auto& entry : pass.entries) {
            if (entry.pid == pid) return entry.cpuPercent;
        }
        // A missing entry is recorded as a failure; otherwise it would look like an entry that has
        // no share yet.
        ADD_FAILURE() << "no entry for " << pid;
        return std::nullopt;
    }
};

TEST_F(ProcessListPassTest, OnlyTheUsersOwnProcessesWithoutThisOne) {
    proc.put({10, kUser, "/usr/bin/vim", {"vim", "notes.txt"}});
    proc.put({11, 0, "/usr/sbin/sshd", {"sshd"}});
    // This one belongs to the user too, so only its pid keeps it out.
    proc.put({kSelf, kUser, "/opt/beamwisp/Beamwisp", {"Beamwisp"}});
    const auto first = ProcessListPass::read(table, kUser, kSelf, kStart, {}, {});
    ASSERT_EQ(first.entries.size(), 1u);
    EXPECT_EQ(first.entries[0].pid, 10);
    EXPECT_EQ(first.entries[0].name, "vim");
    EXPECT_EQ(first.entries[0].path, "/usr/bin/vim");
    EXPECT_EQ(first.entries[0].arguments, std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(first.entries[0].cpuPercent, std::nullopt);  // nothing to compare with yet
}

// 100 ticks = 1 s of processor time.
TEST_F(ProcessListPassTest, ShareSinceTheLastPass) {
    proc.put({10, kUser, "/usr/bin/make", {"make"}, 100, 0});
    proc.put({11, kUser, "/usr/bin/cc", {"cc"}, 500, 0});
    proc.put({12, kUser, "/usr/bin/ld", {"ld"}, 300, 0});
    const auto first = ProcessListPass::read(table, kUser, kSelf, kStart, {}, {});

    proc.put({10, kUser, "/usr/bin/make", {"make"}, 150, 0});  // half a second in 2 s
    // Both times count: 900 + 100 - 500 = 500 ticks, or 5 s within 2 s, which gives 250. The share
    // is not capped at 100.
    proc.put({11, kUser, "/usr/bin/cc", {"cc"}, 900, 100});    // five threads' worth
    proc.put({12, kUser, "/usr/bin/ld", {"ld"}, 200, 0});      // went backwards
    proc.put({13, kUser, "/usr/bin/as", {"as"}, 10, 0});       // new
    const auto second = pass(kStart.adding(2), first);
    EXPECT_EQ(percentOf(second, 10), 25.0);
    EXPECT_EQ(percentOf(second, 11), 250.0);
    EXPECT_EQ(percentOf(second, 12), 0.0);
    EXPECT_EQ(percentOf(second, 13), std::nullopt);

    // No time has passed between these two passes, so the share is 0 rather than the result of a
    // division by zero.
    const auto sameDate = pass(kStart.adding(2), second);
    EXPECT_EQ(percentOf(sameDate, 10), 0.0);
}

// Arguments are read once per process and program; a pid that runs another program is read again.
TEST_F(ProcessListPassTest, ArgumentsAreCachedWhileThePathStays) {
    proc.put({10, kUser, "/usr/bin/python3", {"python3", "one.py"}});
    const auto first = ProcessListPass::read(table, kUser, kSelf, kStart, {}, {});

    proc.put({10, kUser, "/usr/bin/python3", {"python3", "changed.py"}});
    const auto second = pass(kStart.adding(2), first);
    EXPECT_EQ(second.entries[0].arguments, std::vector<std::string>{"one.py"});

    proc.put({10, kUser, "/usr/bin/node", {"node", "two.js"}});
    const auto third = pass(kStart.adding(4), second);
    EXPECT_EQ(third.entries[0].arguments, std::vector<std::string>{"two.js"});

    // What is carried on covers only processes still present, so a pid that went leaves nothing
    // behind for a later process to inherit.
    proc.remove(10);
    const auto fourth = pass(kStart.adding(6), third);
    EXPECT_TRUE(fourth.arguments.empty());
    EXPECT_TRUE(fourth.cpuTimes.empty());
}

}  // namespace
}  // namespace beamwisp
