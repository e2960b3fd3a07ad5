/*
 * Runs an automation centre on stored settings, readings put in by hand, a manual clock, child
 * processes and a socket, and checks which holders reach the model. Edits to the settings take
 * effect on a later turn, so the tests settle after one before they look. An evaluation then turns
 * the snapshot, leases and process watches into holders, and the lifecycle recorder shows whether
 * losing one may run end actions. The socket tests build on the same fixture and add a client on a
 * second thread.
 */
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "support/Beamwisp/AutomationCenterFixture.hpp"
#include "support/Linux/LineClient.hpp"
#include "support/Patience.hpp"
#include "support/PausedChild.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// Adds the two steps these tests repeat: storing a configuration with one process, and changing
// which processes run.
class AutomationCenterTest : public test::AutomationCenterFixture {
protected:
    // The stored configuration of one watched process.
    void watchProcess(const std::string& name) {
        // The fixed id makes a configuration stored a second time describe the same watched
        // process, not a new one.
        const AutomationConfig config({}, {},
                                      {WatchedProcess{*UUID::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF"), name}}, {});
        defaults->set(BeamwispDefaults::automation, *config.encoded());
    }
    // What the process reader would do on finding the process list changed.
    void running(std::initializer_list<std::string_view> names) {
        // The snapshot is written directly, past any reader, so nothing would notice the change
        // without the evaluation that follows. An empty list means that no process runs, which
        // ends the holder.
        center->snapshot().processNames = TextSet(names);
        center->evaluate();
        settle();
    }
};

// The configuration is stored before the start, so the first wiring already has to ask for the
// process signal.
TEST_F(AutomationCenterTest, StartsOnceAndLoadsTheStoredConfiguration) {
    watchProcess("rsync");
    startCenter();
    EXPECT_EQ(AutomationCenter::current(), center.get());
    EXPECT_EQ(sources.rewires, 1);
    EXPECT_EQ(sources.signals, SystemSignals{SystemSignal::processes});
    EXPECT_TRUE(model->automationConfigured());
    // Automatic mode reads as on until the user changes it.
    EXPECT_TRUE(defaults->boolValue(BeamwispDefaults::automaticRules));

    // A second start must be harmless: the count of rewires stays at one.
    center->start();
    settle();
    EXPECT_EQ(sources.rewires, 1);

    running({"rsync"});
    EXPECT_TRUE(holder("proc:rsync"));
    EXPECT_TRUE(model->state().isAwake());

    // The pointer to the current centre must be cleared along with the centre, or later callers
    // would reach a destroyed object.
    center.reset();
    EXPECT_EQ(AutomationCenter::current(), nullptr);
}

TEST_F(AutomationCenterTest, TheConfiguredFlagFollowsAgentTrackingWhenNothingIsConfigured) {
    startCenter();
    EXPECT_FALSE(model->automationConfigured());
    // A lease that only an evaluation would turn into a holder shows whether one ran.
    center->state().leases.acquire("probe", std::nullopt, 600, std::nullopt, now());

    defaults->set(BeamwispDefaults::agentsEnabled, true);
    settle();
    EXPECT_TRUE(model->automationConfigured());
    EXPECT_EQ(sources.rewires, 1);
    EXPECT_FALSE(holder("lease:probe"));  // an unrelated key neither rewires nor evaluates

    watchProcess("rsync");
    defaults->set(BeamwispDefaults::agentsEnabled, false);
    // Two edits are settled together. The flag stays true although agent tracking is now off,
    // because a process is configured, and only the automation key adds a rewire, from 1 to 2.
    settle();
    EXPECT_TRUE(model->automationConfigured());
    EXPECT_EQ(sources.rewires, 2);
    EXPECT_TRUE(holder("lease:probe"));
}

// The same holder ends twice for different reasons: first because the user removed its
// configuration, then because the process ended. Only the first may suppress the end actions.
TEST_F(AutomationCenterTest, HoldersTheUsersEditTakesAwayRunNoEndActions) {
    watchProcess("rsync");
    startCenter();
    running({"rsync"});
    ASSERT_TRUE(model->state().isAwake());

    defaults->removeObject(BeamwispDefaults::automation);
    settle();
    EXPECT_FALSE(holder("proc:rsync"));
    // Guards the calls to back() below, which are undefined on an empty list.
    ASSERT_FALSE(lifecycle->changes.empty());
    EXPECT_FALSE(lifecycle->changes.back().current.isAwake());
    EXPECT_TRUE(lifecycle->changes.back().endActionsSuppressed);

    // The process ending is no edit: its holder's end counts.
    watchProcess("rsync");
    // The new configuration has to reach the centre before the process appears; the helper
    // evaluates at once, with whatever rules the centre then knows.
    settle();
    running({"rsync"});
    ASSERT_TRUE(model->state().isAwake());
    running({});
    EXPECT_FALSE(lifecycle->changes.back().current.isAwake());
    EXPECT_FALSE(lifecycle->changes.back().endActionsSuppressed);
}

// The process is still in the snapshot when the mode is switched off, so the holder goes only
// because of the setting.
TEST_F(AutomationCenterTest, FlippingAutomaticModeCountsAsTheUsersEdit) {
    watchProcess("rsync");
    startCenter();
    running({"rsync"});
    defaults->set(BeamwispDefaults::automaticRules, false);
    settle();
    EXPECT_FALSE(holder("proc:rsync"));
    EXPECT_TRUE(lifecycle->changes.back().endActionsSuppressed);
}

TEST_F(AutomationCenterTest, TheCalendarIsReloadedOnceItIsTwelveHoursOld) {
    test::RecordingCalendar calendar;
    // Eleven hours is below the limit, so starting must not reload the calendar.
    calendar.loaded = start().adding(-11 * 3600);
    // The event began a minute ago and ends in 600 seconds, so its end is the next boundary and
    // sets the deadline.
    calendar.intervals = {CalendarInterval{start().adding(-60), start().adding(600)}};
    sources.calendarMonitor = &calendar;
    startCenter();
    EXPECT_TRUE(calendar.reloads.empty());
    EXPECT_TRUE(center->snapshot().inCalendarEvent);
    EXPECT_EQ(center->deadline(), start().adding(600 + AutomationCenter::deadlineDelay));

    // Exactly twelve hours already counts as old; the limit is inclusive.
    calendar.loaded = now().adding(-12 * 3600);
    center->evaluate();
    EXPECT_EQ(calendar.reloads, std::vector<Date>{now()});
}

// Steps up to the lease's end and then just beyond it, to show that the wake comes slightly late
// on purpose: one at the exact end could still find the lease alive.
TEST_F(AutomationCenterTest, TheDeadlineWakeEvaluatesWhenALeaseRunsOut) {
    startCenter();
    EXPECT_FALSE(center->deadline());  // nothing scheduled, no boundary ahead
    EXPECT_TRUE(clock.pendingWakes().empty());

    RemoteRequest acquire = lease(RemoteRequest::Command::leaseAcquire, "build");
    acquire.ttl = 60;
    send(acquire);
    ASSERT_TRUE(holder("lease:build"));
    pass(60);
    EXPECT_TRUE(holder("lease:build"));  // the wake waits until the end has surely passed
    pass(AutomationCenter::deadlineDelay);
    EXPECT_FALSE(holder("lease:build"));
    EXPECT_FALSE(center->deadline());

    // Gives the centre a pending wake again, so that stopping has something to cancel.
    send(acquire);
    center->stop();
    EXPECT_TRUE(clock.pendingWakes().empty());
}

TEST_F(AutomationCenterTest, TheUserEndingAnAutomaticHolderDismissesItsReason) {
    startCenter();
    send(lease(RemoteRequest::Command::leaseAcquire, "deploy"));
    const Holder* held = holder("lease:deploy");
    ASSERT_TRUE(held);
    // The removal goes through the model, and settling lets the centre hear of it. The lease must
    // go too, or the next evaluation would bring the holder straight back.
    model->removeHolder(*held, true);
    settle();
    EXPECT_FALSE(center->state().leases.lease("deploy"));
    EXPECT_FALSE(holder("lease:deploy"));

    // Holders that are not automation's are left to their owners.
    send(lease(RemoteRequest::Command::leaseAcquire, "deploy"));
    // Both ids lack the prefixes of automation's own holders, so the lease must survive these
    // calls.
    center->holderRemoved("agent:claude:4242");
    center->holderRemoved("manual");
    EXPECT_TRUE(holder("lease:deploy"));
}

// Uses real children, because the holder has to end on a real process exit. The first child is
// killed, and the second still runs when its holder is removed.
TEST_F(AutomationCenterTest, AWatchedProcessHoldsUntilItExitsOrTheUserEndsIt) {
    startCenter();
    test::PausedChild build;
    ASSERT_TRUE(center->keepAwakeWhilePIDRuns(build.pid(), "make"));
    const std::string id = "pid:" + std::to_string(build.pid());
    ASSERT_TRUE(holder(id));
    EXPECT_EQ(hud.shown, std::vector<std::string>{"eye | Keeping Awake | While make runs"});
    EXPECT_EQ(hud.durations, std::vector<double>{1.2});
    build.kill();
    // The exit is reported through the event loop, so the test has to turn it; the time limit
    // keeps a lost notice from hanging the run.
    loop.runUntil([&] { return !holder(id); }, test::patience);
    EXPECT_FALSE(holder(id));

    test::PausedChild tests;
    ASSERT_TRUE(center->keepAwakeWhilePIDRuns(tests.pid(), "ctest"));
    const std::string testsID = "pid:" + std::to_string(tests.pid());
    center->holderRemoved(testsID);
    EXPECT_FALSE(holder(testsID));
    // Removing the holder must also drop the watch, although the child is still alive.
    EXPECT_FALSE(center->isWatchingProcess(tests.pid()));
}

TEST_F(AutomationCenterTest, AProcessThatHasAlreadyEndedAddsNoHolder) {
    startCenter();
    pid_t ended = 0;
    {
        // The inner scope ends the child before its number is used, so the centre is asked about a
        // process that is already gone.
        test::PausedChild child;
        ended = child.pid();
    }
    EXPECT_FALSE(center->keepAwakeWhilePIDRuns(ended, "make"));
    EXPECT_EQ(hud.shown, std::vector<std::string>{"xmark.circle | Already Ended | make is no longer running."});
    EXPECT_EQ(hud.durations, std::vector<double>{1.2});
    EXPECT_TRUE(center->state().pidWatches().empty());
    EXPECT_FALSE(holder("pid:" + std::to_string(ended)));
}

// Puts the socket in a temporary folder, so each test has a path of its own.
class AutomationCenterSocketTest : public AutomationCenterTest {
protected:
    test::TemporaryFolder home;
    std::string folder() const { return (home.path() / "Beamwisp").string(); }
    std::string socketPath() const { return folder() + "/beamwisp.sock"; }
    AutomationCenter::ControlSocket socket() {
        // The lookup ignores the descriptor and answers with the test's own user, so the result
        // does not depend on what the socket reports about its peer.
        return {folder(), socketPath(), {.peerUser = [](int) { return std::optional<uid_t>(::geteuid()); }}};
    }
};

TEST_F(AutomationCenterSocketTest, RequestsOnTheSocketReachTheCentreUntilItStops) {
    startCenter(socket());
    EXPECT_EQ(commandLine.state(), RemoteServerState::running());
    const RemoteControlServer* server = center->server();
    // Starting again must keep the same server object; a new one would have to take over a socket
    // path already in use.
    center->start();
    EXPECT_EQ(center->server(), server);

    RemoteRequest startRequest = RemoteRequest::make(RemoteRequest::Command::start);
    startRequest.minutes = 45;
    // The client blocks until it has read the whole answer, while the loop that produces the
    // answer turns on this thread. On a single thread the two would wait for each other for ever.
    auto answer = std::async(std::launch::async, [&, line = *RemoteCoding::line(startRequest)] {
        test::LineClient client(socketPath());
        client.write(line);
        return client.readAll();
    });
    // In short turns: the client ends on its own thread.
    test::turnUntil([&] { return answer.wait_for(0ms) == std::future_status::ready; }, [&] { loop.runOnce(10ms); });
    const auto response = RemoteCoding::decode<RemoteResponse>(answer.get());
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok);
    ASSERT_TRUE(response->status);
    EXPECT_TRUE(response->status->awake);
    ASSERT_TRUE(model->manualHolder());
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(45 * 60));

    center->stop();
    // Stopping also removes the socket file, so no client finds a path that nobody serves.
    EXPECT_FALSE(std::filesystem::exists(socketPath()));
}

TEST_F(AutomationCenterSocketTest, ASocketThatCannotBeMadeIsToldToTheCommandLineState) {
    AutomationCenter::ControlSocket tooLong = socket();
    // The path field carries either a path or the reason there is none, and that reason must
    // arrive unchanged in the command line state.
    tooLong.path = tl::unexpected(RemoteServerState::pathTooLong());
    startCenter(tooLong);
    EXPECT_EQ(commandLine.state(), RemoteServerState::pathTooLong());
    // The server object exists even so; it just does not listen, and the centre starts without it.
    ASSERT_TRUE(center->server());
    EXPECT_FALSE(center->server()->isListening());
}

}  // namespace
}  // namespace beamwisp
