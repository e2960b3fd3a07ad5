#include "Beamwisp/Views/NotificationSettings/EndHookTester.hpp"

#include "BeamwispKit/Settings/EndHookTest.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// Commands run for real through zsh, in a temporary home that HOME names too, so the login shell
// reads no start-up file of the real user; with the tests' limit as the command's, however slowly a
// busy machine starts the shell, and a short escalation. The tests of the limit set a short one.
class EndHookTesterTest : public ::testing::Test {
protected:
    test::TemporaryFolder home;
    std::vector<std::string> entries;
    std::vector<const char*> environment;
    EndHookTester::Setup setup;

    EndHookTesterTest() {
        for (char** entry = environ; *entry; ++entry)
            if (std::string_view(*entry).substr(0, 5) != "HOME=") entries.emplace_back(*entry);
        entries.push_back("HOME=" + home.path().string());
        for (const auto& entry : entries) environment.push_back(entry.c_str());
        environment.push_back(nullptr);
        setup.workingFolder = home.path().string();
        setup.environment = environment.data();
        setup.timeLimit = test::patience;
        setup.escalation = 300ms;
    }

    std::string line(const EndHookTester::Outcome& outcome) {
        return EndHookTest::summary(outcome.status, outcome.output, outcome.timedOut);
    }
};

struct RunCase {
    const char* name;
    const char* command;
    std::string line;
};

TEST_F(EndHookTesterTest, ResultLines) {
    const std::vector<RunCase> cases = {
        {"one line", "echo hi", "Ran successfully: hi"},
        {"silent failure", "exit 3", "Exited with status 3."},
        {"silent success", "true", "Ran successfully."},
        {"standard error counts as output", "echo oops >&2", "Ran successfully: oops"},
        {"both streams in the order written", "echo >&2; echo first >&2; echo second", "Ran successfully: first"},
        {"the hook's variables", "echo \"$BEAMWISP_EVENT $BEAMWISP_REASON\"",
         "Ran successfully: session-ended Test from Settings"},
        {"the home folder", "pwd", "Ran successfully: " + home.path().string()},
        // A signal's number is the status, not 128 + it.
        {"ended by a signal", "kill -KILL $$", "Exited with status 9."},
        // Field 6 of the stat line is the session: the shell leads its own.
        {"a session of its own", "s=(${=$(</proc/$$/stat)}); [[ $s[6] == $$ ]] && echo leader",
         "Ran successfully: leader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line(EndHookTester::run(c.command, setup)), c.line);
    }
}

// Each command outlasts any run of the tests unless it is ended, so a limit that ended nothing
// would hang.
TEST_F(EndHookTesterTest, TimeLimitEndsTheCommandAndEverythingHoldingItsOutput) {
    struct LimitCase {
        const char* name;
        const char* command;
    };
    const LimitCase cases[] = {
        {"a sleep past the limit", "sleep 1000000"},
        // SIGTERM is ignored down to the sleep: SIGKILL after the escalation ends it.
        {"a command ignoring SIGTERM", "trap '' TERM; sleep 1000000"},
        // The shell is gone at once; its child keeps the pipe open.
        {"a background child holding the pipe", "sleep 1000000 & echo started"},
    };
    setup.timeLimit = 1s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = EndHookTester::run(c.command, setup);
        EXPECT_TRUE(outcome.timedOut);
        EXPECT_EQ(line(outcome), "Stopped after 30 seconds.");
    }
}

long long residentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    for (std::string rest; status >> name && std::getline(status, rest);)
        if (name == field) return std::stoll(rest);
    return -1;
}

TEST_F(EndHookTesterTest, AFloodKeepsTheFirstBytesAndStillDrains) {
    // Resets the peak resident size, so the peak below is this test's.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = residentKilobytes("VmRSS:");
    setup.timeLimit = 1s;
    const auto outcome = EndHookTester::run("yes", setup);
    const long long peak = residentKilobytes("VmHWM:");
    EXPECT_TRUE(outcome.timedOut);
    ASSERT_EQ(outcome.output.size(), EndHookTester::keptOutput);
    EXPECT_EQ(outcome.output.substr(0, 4), "y\ny\n");
    EXPECT_LT(peak - before, 1024);
}

TEST_F(EndHookTesterTest, AMissingShellCannotStart) {
    setup.shell = (home.path() / "no-such-shell").string();
    const auto outcome = EndHookTester::run("echo hi", setup);
    EXPECT_FALSE(outcome.status);
    EXPECT_EQ(line(outcome), "Couldn't start the command.");
}

TEST(EndHookTesterShortcuts, NamesSortLikeAFileBrowser) {
    struct SortCase {
        const char* name;
        const char* output;
        std::vector<std::string> names;
    };
    const SortCase cases[] = {
        {"digit runs by value", "Night 10\nNight 9\nNight 100\n", {"Night 9", "Night 10", "Night 100"}},
        {"case ignored, ties by bytes", "beta\nAlpha\nalpha\nBeta\n", {"Alpha", "alpha", "Beta", "beta"}},
        {"blank lines and spaces go, duplicates stay", "\n  Ping \t\n\t\nPing\n", {"Ping", "Ping"}},
        // Only line feeds split: a carriage return stays part of the name.
        {"carriage returns stay", "b\r\na\r\n", {"a\r", "b\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EndHookTester::shortcutNames(c.output, Locale("en_US")), c.names);
    }
}

TEST(EndHookTesterShortcuts, ToolOutputOrNothing) {
    test::TemporaryFolder folder;
    const auto tool = [&folder](const std::string& name, const std::string& body) {
        const auto path = folder.path() / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    };
    const Locale locale("en_US");
    EXPECT_EQ(EndHookTester::listShortcuts(tool("lists", "[ \"$1\" = list ] && printf 'b 10\\nb 9\\n' && echo x >&2"),
                                           locale),
              (std::vector<std::string>{"b 9", "b 10"}));
    EXPECT_TRUE(EndHookTester::listShortcuts(tool("fails", "echo a; exit 1"), locale).empty());
    EXPECT_TRUE(EndHookTester::listShortcuts((folder.path() / "missing").string(), locale).empty());
}

}  // namespace
}  // namespace beamwisp
