/*
 * Runs the display, screen saver, lock and sleep actions and checks what reaches the desktop and
 * logind. Turning the display off goes to the display configuration on the session bus or, where
 * that is missing, to an xset program. The screen saver also uses the session bus, while locking
 * and sleeping go to logind on the system bus, and a refused lock falls back to turning the
 * display off. The tests turn the poll loop until a fake's call list, the script's record or the
 * error log shows the outcome.
 */
#include "Beamwisp/Services/SystemServices/SystemEndActions.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeDesktopScreen.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/TemporaryFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeDesktopScreen;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The built-in actions against a fake desktop and logind on private buses. Where GNOME's display
// configuration is missing, a stand-in for xset records its process id and arguments in files.
class SystemEndActionsTest : public ::testing::Test {
protected:
    test::PrivateBus session;
    test::PrivateBus system;
    test::FakeLogind logind{system};
    test::TemporaryFolder folder;
    test::ScopedLogRecorder log;
    PollLoop loop;
    Bus sessionClient = session.connect();
    Bus systemClient = system.connect();
    std::filesystem::path xset = folder.path() / "xset";
    std::filesystem::path xsetRecord = folder.path() / "xset-called";
    std::filesystem::path xsetPid = folder.path() / "xset-pid";

    // Both clients are attached before any action is performed, so that turning the loop handles
    // their bus traffic.
    SystemEndActionsTest() {
        sessionClient.attach(loop);
        systemClient.attach(loop);
        // $$ is the shell's own process id. It is written before the arguments, so once the record
        // has content the id file is complete and xsetReaped() can rely on it.
        std::ofstream(xset) << "#!/bin/sh\necho $$ > '" << xsetPid.string() << "'\necho \"$@\" > '"
                            << xsetRecord.string() << "'\n";
        ::chmod(xset.c_str(), 0700);
    }
    std::unique_ptr<SystemEndActions> actions() {
        return std::make_unique<SystemEndActions>(loop, &sessionClient, &systemClient, xset.string());
    }
    std::string xsetArguments() {
        std::ifstream file(xsetRecord);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The stand-in has exited and been reaped: it is no longer a child of this process. Only its
    // own process id is asked after, as other suites in this process may have children of theirs.
    bool xsetReaped() const {
        // Stays 0 while the id file is missing or empty, and the check below is then false without
        // asking waitid.
        pid_t pid = 0;
        std::ifstream(xsetPid) >> pid;
        siginfo_t info{};
        // For a child that is running or has exited unreaped, waitid succeeds and the result is
        // false; it fails with ECHILD only once the process is no longer a child. WNOHANG keeps
        // the call from blocking, and WNOWAIT leaves an exited child in place, so the check itself
        // never does the reaping it is looking for.
        return pid > 0 && ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 &&
               errno == ECHILD;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> lines;
        for (const auto& record : log.records())
            if (record.level == LogLevel::error) lines.push_back(record.message);
        return lines;
    }
};

TEST_F(SystemEndActionsTest, DisplayGoesOffThroughTheDisplayConfiguration) {
    FakeDesktopScreen screen(session, {.displayConfig = true, .screenSaver = true});
    auto made = actions();
    made->perform(EndAction::displayOff);
    ASSERT_TRUE(loop.runUntil([&] { return screen.calls().size() == 1; }, test::patience));
    EXPECT_THAT(screen.calls(), ElementsAre("PowerSaveMode 3"));
    // One more turn of the loop gives a script started by mistake a chance to leave its record
    // before its absence is checked.
    loop.runOnce(50ms);
    EXPECT_FALSE(std::filesystem::exists(xsetRecord));
}

// Without GNOME the X server's power management turns the display off, and xset is reaped.
TEST_F(SystemEndActionsTest, DisplayGoesOffThroughXsetElsewhere) {
    auto made = actions();
    made->perform(EndAction::displayOff);
    // Comparing the whole text also waits out the moment when the shell has created the record but
    // echo has not yet written to it.
    ASSERT_TRUE(loop.runUntil([&] { return xsetArguments() == "dpms force off\n"; }, test::patience));
    // Nothing in the test collects the child, so this comes true only if the actions do so while
    // the loop turns.
    EXPECT_TRUE(loop.runUntil([&] { return xsetReaped(); }, test::patience));
    EXPECT_TRUE(errors().empty());
}

TEST_F(SystemEndActionsTest, XsetThatCannotStartIsLogged) {
    auto made = std::make_unique<SystemEndActions>(loop, &sessionClient, &systemClient, "/nonexistent/xset");
    made->perform(EndAction::displayOff);
    ASSERT_TRUE(loop.runUntil([&] { return !errors().empty(); }, test::patience));
    // One line is expected, with the path that was tried and the system's text for ENOENT.
    EXPECT_THAT(errors(), ElementsAre("/nonexistent/xset failed: No such file or directory"));
}

TEST_F(SystemEndActionsTest, ScreenSaverStarts) {
    FakeDesktopScreen screen(session, {.displayConfig = true, .screenSaver = true});
    auto made = actions();
    made->perform(EndAction::screenSaver);
    ASSERT_TRUE(loop.runUntil([&] { return screen.calls().size() == 1; }, test::patience));
    EXPECT_THAT(screen.calls(), ElementsAre("SetActive 1"));
}

TEST_F(SystemEndActionsTest, MissingScreenSaverIsLogged) {
    auto made = actions();
    made->perform(EndAction::screenSaver);
    ASSERT_TRUE(loop.runUntil([&] { return !errors().empty(); }, test::patience));
    // No fake screen saver was put on this bus, so the call is answered with ServiceUnknown. The
    // match ends at the error's name and leaves open whatever text follows it.
    EXPECT_THAT(errors().at(0), HasSubstr("Screen saver didn't start: org.freedesktop.DBus.Error.ServiceUnknown"));
}

TEST_F(SystemEndActionsTest, LockScreenLocksThisSession) {
    // Both desktop services are present although neither should be used: a stray call would then
    // be recorded and fail the check for an empty list at the end.
    FakeDesktopScreen screen(session, {.displayConfig = true, .screenSaver = true});
    auto made = actions();
    made->perform(EndAction::lockScreen);
    ASSERT_TRUE(loop.runUntil([&] { return logind.actions().size() == 1; }, test::patience));
    EXPECT_THAT(logind.actions(), ElementsAre("Lock"));
    loop.runOnce(50ms);
    EXPECT_TRUE(screen.calls().empty());
}

TEST_F(SystemEndActionsTest, RefusedLockTurnsTheDisplayOffInstead) {
    FakeDesktopScreen screen(session, {.displayConfig = true, .screenSaver = true});
    logind.refuseLock(true);
    auto made = actions();
    made->perform(EndAction::lockScreen);
    ASSERT_TRUE(loop.runUntil([&] { return screen.calls().size() == 1; }, test::patience));
    EXPECT_THAT(screen.calls(), ElementsAre("PowerSaveMode 3"));
    // The fake lists no action for a refused lock, so the list stays empty.
    EXPECT_TRUE(logind.actions().empty());
}

TEST_F(SystemEndActionsTest, SleepSuspendsWithoutAskingTheUser) {
    auto made = actions();
    made->perform(EndAction::sleep);
    ASSERT_TRUE(loop.runUntil([&] { return logind.actions().size() == 1; }, test::patience));
    // logind's Suspend takes one boolean, whether it may ask the user for authorisation. The 0 is
    // false, so a missing permission makes the call fail without a prompt.
    EXPECT_THAT(logind.actions(), ElementsAre("Suspend 0"));
}

}  // namespace
}  // namespace beamwisp
