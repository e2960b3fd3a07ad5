#include "Linux/Processes/LoginShell.hpp"

#include "support/Patience.hpp"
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
    bool endsByItself;
};

// What each shell wrote, whatever it does: one that prints and ends at once, one that hangs before
// printing, one that prints and leaves a background job holding the pipe, one that prints its
// greeting on standard error, and one that cannot be started. Those that end by themselves have a
// deadline no run of the tests reaches, so a probe that waited for it would hang; those that never
// end (they sleep for longer than any run) are cut off by the usual one, what they printed before
// it kept.
TEST_F(LoginShellTest, ReturnsWhatTheShellPrintedWhateverItDoes) {
    const ProbeCase cases[] = {
        {"prints", "printf 'hello\\n__M__=/usr/bin\\n'\n", true, "hello\n__M__=/usr/bin\n", true},
        {"hangs", "exec sleep 1000000\n", true, "", false},
        {"background", "sleep 1000000 &\nprintf '__M__=/bin\\n'\n", true, "__M__=/bin\n", false},
        {"stderr", "echo noise >&2\nprintf '__M__=/sbin\\n'\n", true, "__M__=/sbin\n", true},
        {"not-executable", "printf x\n", false, std::nullopt, true},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.name);
        auto shellRun = run(shell(probe.name, probe.body, probe.executable));
        if (probe.endsByItself) shellRun.deadline = std::chrono::hours(24);
        EXPECT_EQ(LoginShell::output(shellRun), probe.expected);
    }
}

// The job that held the pipe ends with the shell: the whole group is signalled.
TEST_F(LoginShellTest, ABackgroundJobHoldingThePipeEndsAtTheDeadline) {
    const fs::path job = folder.path() / "job";
    const auto file =
        shell("background", "sleep 1000000 &\necho $! > '" + job.string() + "'\nprintf '__M__=/bin\\n'\n");
    EXPECT_EQ(LoginShell::output(run(file)), "__M__=/bin\n");
    pid_t pid = 0;
    std::ifstream(job) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(test::turnUntil([pid] { return gone(pid); },
                                [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }));
}

// A shell that ignores SIGTERM is killed after the grace: it never ends by itself, so the probe
// returns only once it is.
TEST_F(LoginShellTest, AShellThatIgnoresTerminationIsKilled) {
    EXPECT_EQ(
        LoginShell::output(run(shell("stubborn", "trap '' TERM\nprintf '__M__=/x\\n'\nwhile :; do sleep 1; done\n"))),
        "__M__=/x\n");
}

}  // namespace
}  // namespace beamwisp
