#include "Linux/Processes/LoginShell.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Fake shells: small scripts that stand for the user's login shell.
class LoginShellTest : public ::testing::Test {
protected:
    fs::path shell(const std::string& name, const std::string& body, bool executable = true) {
        const fs::path file = folder.path() / name;
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ::chmod(file.c_str(), executable ? 0755 : 0644);
        return file;
    }
    LoginShell::Run run(const fs::path& file) const {
        return {file.string(),
                {"-lic", "true"},
                {"PATH=/usr/bin:/bin"},
                std::chrono::milliseconds(3000),
                std::chrono::milliseconds(200)};
    }
    // Whether the process is gone (or only waits to be reaped by someone else).
    static bool gone(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        if (!std::getline(stat, text)) return true;
        const auto close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
    }

    test::TemporaryFolder folder;
};

struct ProbeCase {
    const char* name;
    const char* body;
    bool executable;
    std::optional<std::string> expected;
    double atMostSeconds;
};

// Each returns within the deadline and a little: one that prints and ends at once, one that
// hangs before printing, one that prints and leaves a background job holding the pipe, one that
// prints its greeting on standard error, and one that cannot be started.
TEST_F(LoginShellTest, ReturnsWithinTheDeadlineWhateverTheShellDoes) {
    const ProbeCase cases[] = {
        {"prints", "printf 'hello\\n__M__=/usr/bin\\n'\n", true, "hello\n__M__=/usr/bin\n", 1},
        {"hangs", "exec sleep 30\n", true, "", 4},
        {"background", "sleep 30 &\nprintf '__M__=/bin\\n'\n", true, "__M__=/bin\n", 4},
        {"stderr", "echo noise >&2\nprintf '__M__=/sbin\\n'\n", true, "__M__=/sbin\n", 1},
        {"not-executable", "printf x\n", false, std::nullopt, 1},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.name);
        const auto started = steady_clock::now();
        EXPECT_EQ(LoginShell::output(run(shell(probe.name, probe.body, probe.executable))), probe.expected);
        EXPECT_LT(std::chrono::duration<double>(steady_clock::now() - started).count(), probe.atMostSeconds);
    }
}

// The job that held the pipe ends with the shell: the whole group is signalled.
TEST_F(LoginShellTest, ABackgroundJobHoldingThePipeEndsAtTheDeadline) {
    const fs::path job = folder.path() / "job";
    const auto file = shell("background", "sleep 30 &\necho $! > '" + job.string() + "'\nprintf '__M__=/bin\\n'\n");
    auto probe = run(file);
    probe.deadline = std::chrono::milliseconds(500);
    EXPECT_EQ(LoginShell::output(probe), "__M__=/bin\n");
    pid_t pid = 0;
    std::ifstream(job) >> pid;
    ASSERT_GT(pid, 0);
    const auto end = steady_clock::now() + std::chrono::seconds(5);
    while (!gone(pid) && steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(gone(pid));
}

// A shell that ignores SIGTERM is killed after the grace.
TEST_F(LoginShellTest, AShellThatIgnoresTerminationIsKilled) {
    auto probe = run(shell("stubborn", "trap '' TERM\nprintf '__M__=/x\\n'\nwhile :; do sleep 1; done\n"));
    probe.deadline = std::chrono::milliseconds(300);
    const auto started = steady_clock::now();
    EXPECT_EQ(LoginShell::output(probe), "__M__=/x\n");
    EXPECT_LT(std::chrono::duration<double>(steady_clock::now() - started).count(), 2);
}

}  // namespace
}  // namespace beamwisp
