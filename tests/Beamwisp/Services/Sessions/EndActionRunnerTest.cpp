/*
 * Checks what happens when a session ends: a hook command is run, its output and exit status are
 * reported and logged, and an end action such as sleep is performed. Most tests start real shell
 * processes and turn the poll loop until the completion or a count says that the hook is over.
 * Reports arrive through an observer, actions go to a recorder instead of the system, and log
 * lines are captured, so the order of events can be compared. A sleep has to wait for the hook,
 * while other actions go ahead beside it.
 */
#include "Beamwisp/Services/Sessions/EndActionRunner.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/RecordingEndActions.hpp"
#include "support/Patience.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::RecordingEndActions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Hooks run for real through zsh in a temporary home: HOME points there too, so the login
// shell reads no start-up file of the real user.
class EndActionRunnerTest : public ::testing::Test {
protected:
    // Declared first because the environment and the user context below read its path while they
    // are being built.
    test::TemporaryFolder home;
    test::ScopedEnvironment homeVariable{{{"HOME", home.path().string()}}};
    test::ScopedUserContext user{test::utcDate("2024-06-14T09:00:00Z"), TimeZone::utc(), Locale("en_US"),
                                 home.path().string()};
    test::ScopedLogRecorder log{LogLevel::debug};
    PollLoop loop;
    RecordingEndActions actions;
    // Grows over a whole test, even when several runners are made, so the newest report is the one
    // at the back.
    std::vector<EndActionRunner::HookReport> reports;

    // The observer captures the fixture, so a runner must be gone before the fixture is; the tests
    // keep theirs in local variables.
    std::unique_ptr<EndActionRunner> runner(HookTimings timings = {}) {
        auto made = std::make_unique<EndActionRunner>(loop, actions, timings);
        made->setReportObserver([this](const EndActionRunner::HookReport& report) { reports.push_back(report); });
        return made;
    }
    // Runs one shell hook to its end and gives its report.
    EndActionRunner::HookReport shell(const std::string& command, HookTimings timings = {}) {
        auto made = runner(timings);
        bool done = false;
        made->runHook(EndHook::shell, command, "Timer done", std::nullopt, [&] { done = true; });
        EXPECT_TRUE(loop.runUntil([&] { return done; }, test::patience)) << command;
        // The report has to be delivered before the completion runs, or this would give the report
        // of an earlier hook. The empty report covers a hook that gave none, since back() on an
        // empty vector is undefined.
        return reports.empty() ? EndActionRunner::HookReport{} : reports.back();
    }
    // Picks the messages of one category in log order; an empty category takes every record.
    std::vector<std::string> messages(const std::string& category = "end-actions") const {
        std::vector<std::string> lines;
        for (const auto& record : log.records())
            if (record.category == category || category.empty()) lines.push_back(record.message);
        return lines;
    }
    // Merges the runner's lines with those of the recording actions in log order, which shows
    // whether an action came before or after the hook's end.
    std::vector<std::string> allMessages() const {
        std::vector<std::string> lines;
        for (const auto& record : log.records())
            if (record.category == "end-actions" || record.category == "test-actions") lines.push_back(record.message);
        return lines;
    }
};

TEST_F(EndActionRunnerTest, HookSeesTheProgramsEnvironmentWithItsOwnVariablesOverIt) {
    const test::ScopedEnvironment variables({{"BEAMWISP_REASON", "from the program"}, {"BEAMWISP_TEST_KEPT", "kept"}});
    // The grep counts the definitions of the reason: 1 means that the hook's value replaced the
    // program's instead of standing beside it. The last field shows that the hook starts in the
    // home folder.
    const auto report = shell("printf '%s|%s|%s|%s|%s' \"$BEAMWISP_EVENT\" \"$BEAMWISP_REASON\" "
                              "\"$(env | grep -c '^BEAMWISP_REASON=')\" \"$BEAMWISP_TEST_KEPT\" \"$PWD\"");
    EXPECT_EQ(report.output, "session-ended|Timer done|1|kept|" + home.path().string());
    EXPECT_EQ(report.status, 0);
    // The log hides both the command and its output, although the report carries the output in
    // full.
    EXPECT_THAT(messages(), ElementsAre("Shell command started (<private>)", "Shell command exited with 0: <private>"));
}

TEST_F(EndActionRunnerTest, OutputIsTrimmedDecodedAndCut) {
    struct Case {
        const char* name;
        const char* command;
        std::string output;
    };
    // The cut counts characters, not bytes: 40,000 times "é" is 80,000 bytes in UTF-8, and 4,000
    // characters (8,000 bytes) plus the ellipsis remain. The byte \377 can't occur in UTF-8, so it
    // becomes U+FFFD.
    const Case cases[] = {
        {"5,000 characters keep 4,000 and an ellipsis", "repeat 5000 printf x", std::string(4000, 'x') + "\u2026"},
        {"new lines only are no output", "printf '\\n\\n\\n'", ""},
        {"invalid UTF-8 reads as replacement characters", "printf 'a\\377b'", "a\uFFFDb"},
        {"a long output is cut from its head", "repeat 40000 printf \u00e9",
         [] {
             std::string text;
             for (int i = 0; i < 4000; ++i) text += "\u00e9";
             return text + "\u2026";
         }()},
        {"past the kept megabyte the rest is drained", "head -c 3000000 /dev/zero | tr '\\0' y",
         std::string(4000, 'y') + "\u2026"},
        {"white space around both outputs goes", "printf '  \\n out'; printf ' err \\n' >&2", "out err"},
        // Only the kept megabyte counts: what comes after it never reaches the log, even where the
        // kept part ends in white space that would otherwise stand between.
        {"nothing past the kept megabyte is kept", "printf x; head -c 2000000 /dev/zero | tr '\\0' ' '; printf y", "x"},
    };
    // Each case gets a new runner, but the log gathers the lines of all of them, so the check
    // after the loop looks for one line among many.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell(c.command).output, c.output);
    }
    // Without output the line has no colon.
    EXPECT_THAT(messages(), ::testing::Contains("Shell command exited with 0"));
}

TEST_F(EndActionRunnerTest, ExitStatusIsLogged) {
    EXPECT_EQ(shell("exit 3").status, 3);
    EXPECT_EQ(messages().back(), "Shell command exited with 3");
}

// The time-out, shortened: SIGTERM ends an ordinary sleeper, and the completion follows.
TEST_F(EndActionRunnerTest, SleeperIsTerminatedAtTheTimeOut) {
    // The first timing is the hook's time-out, logged below as "1 s".
    const auto report = shell("echo before; sleep 60", {1s, 500ms, 500ms});
    EXPECT_TRUE(report.timedOut);
    // A hook ended by a signal reports the bare signal number, 15 for SIGTERM, not the shell's 128
    // + 15. What it printed before that is kept.
    EXPECT_EQ(report.status, 15);
    EXPECT_EQ(report.output, "before");
    EXPECT_THAT(messages(), ElementsAre("Shell command started (<private>)", "Shell command timed out after 1 s",
                                        "Shell command exited with 15: <private>"));
}

// A hook that ignores SIGTERM (its children inherit that) is killed, never waited for.
TEST_F(EndActionRunnerTest, HookIgnoringTerminationIsKilled) {
    const auto report = shell("trap '' TERM; sleep 60; sleep 60", {1s, 500ms, 500ms});
    EXPECT_TRUE(report.timedOut);
    // 9 is SIGKILL, which a process can't ignore; 15 would mean that the trap had not taken
    // effect.
    EXPECT_EQ(report.status, 9);
}

// A child left holding the output pipe delays the report by the pipe's grace, no more: the child
// and the hook's time-out outlast any run of the tests, so a completion that waited for either
// would not come.
TEST_F(EndActionRunnerTest, ChildHoldingThePipeDoesNotHoldUpTheCompletion) {
    // The background sleep inherits the hook's output and outlives the shell, so its process id
    // goes through a file for the test to end it afterwards.
    const auto child = home.path() / "child";
    const auto report =
        shell("echo done; sleep 1000000 & echo $! > '" + child.string() + "'", {std::chrono::hours(24), 500ms, 500ms});
    EXPECT_FALSE(report.timedOut);
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.output, "done");
    pid_t pid = 0;
    std::ifstream(child) >> pid;
    // If the file can't be read the id stays 0, and kill() with 0 would signal the test's own
    // process group, so the test must stop here.
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
}

TEST_F(EndActionRunnerTest, SleepWaitsForTheHook) {
    auto made = runner();
    // The last two texts are the shortcut's name and the shell command; the hook kind decides
    // which one counts.
    made->run(AlertSettings(true, false, 4, true, EndAction::sleep, EndHook::shell, "", "sleep 0.3; echo hi"),
              "Timer done");
    // run() returns while the hook is still going, and the sleep must not have been performed yet.
    EXPECT_TRUE(actions.performed.empty());
    ASSERT_TRUE(loop.runUntil([&] { return !actions.performed.empty(); }, test::patience));
    EXPECT_THAT(allMessages(),
                ElementsAre("Shell command started (<private>)", "Shell command exited with 0: <private>",
                            "performed sleep", "End action: sleep"));
}

TEST_F(EndActionRunnerTest, OtherActionsRunBesideTheHook) {
    auto made = runner();
    made->run(AlertSettings(true, false, 4, true, EndAction::screenSaver, EndHook::shell, "", "sleep 0.2"), "Ended");
    // Performed inside run(), before the loop has turned, while the hook still counts as running.
    EXPECT_THAT(actions.performed, ElementsAre(EndAction::screenSaver));
    EXPECT_EQ(made->runningHooks(), 1u);
    ASSERT_TRUE(loop.runUntil([&] { return made->runningHooks() == 0; }, test::patience));
}

TEST_F(EndActionRunnerTest, BlankCommandIsNoHook) {
    auto made = runner();
    // A command of white space alone starts no process and logs no hook line, so the action is
    // performed at once.
    made->run(AlertSettings(true, false, 4, true, EndAction::displayOff, EndHook::shell, "", " \n\t "), "Ended");
    EXPECT_THAT(actions.performed, ElementsAre(EndAction::displayOff));
    EXPECT_EQ(made->runningHooks(), 0u);
    EXPECT_THAT(messages(), ElementsAre("End action: displayOff"));
    // With the hook kind set to none the command "echo" is ignored, and the action none performs
    // and logs nothing: both lists stay as they were.
    made->run(AlertSettings(true, false, 4, true, EndAction::none, EndHook::none, "", "echo"), "Ended");
    EXPECT_THAT(actions.performed, ElementsAre(EndAction::displayOff));
    EXPECT_EQ(messages().size(), 1u);
}

// There is no shortcuts tool: the hook counts as over at once, so a pending sleep still happens.
TEST_F(EndActionRunnerTest, ShortcutCannotStartAndSleepStillFollows) {
    auto made = runner();
    made->run(AlertSettings(true, false, 4, true, EndAction::sleep, EndHook::shortcut, "Ping My Phone", ""), "Ended");
    // The loop is not turned here, so the failed start must lead to the sleep within run() itself.
    EXPECT_THAT(actions.performed, ElementsAre(EndAction::sleep));
    EXPECT_THAT(messages(), ElementsAre("Shortcut \u201CPing My Phone\u201D couldn't start: No such file or directory",
                                        "End action: sleep"));
}

TEST_F(EndActionRunnerTest, GivenEnvironmentReplacesTheSessionOne) {
    auto made = runner();
    bool done = false;
    made->runHook(EndHook::shell, "printf '%s/%s' \"$BEAMWISP_EVENT\" \"$BEAMWISP_REASON\"", "ignored",
                  std::map<std::string, std::string>{{"BEAMWISP_EVENT", "session-started"}}, [&] { done = true; });
    ASSERT_TRUE(loop.runUntil([&] { return done; }, test::patience));
    // Nothing follows the slash: with a map given, the reason "ignored" is not passed on as a
    // variable.
    EXPECT_EQ(reports.back().output, "session-started/");
}

}  // namespace
}  // namespace beamwisp
