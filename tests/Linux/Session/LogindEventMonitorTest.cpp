/*
 * Runs LogindEventMonitor against a fake logind on a private bus daemon. The monitor reads its
 * state when started and afterwards turns signals and property changes into events, which the
 * fixture collects while the poll loop runs. Tests compare both the collected events and the state
 * the monitor reports. To show that a signal was passed over, they send a later one that must be
 * heard and wait for it.
 */
#include "Linux/Session/LogindEventMonitor.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeLogind;
using test::PrivateBus;
using Announce = FakeLogind::Announce;

class LogindEventMonitorTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    FakeLogind logind{systemDaemon};
    PollLoop loop;
    Bus system = attached(systemDaemon.connect());
    // With "auto" the monitor finds the session by itself. It is declared after the bus it uses,
    // so it is built on an attached connection and destroyed before that connection.
    LogindEventMonitor monitor{system, "auto", test::patience};
    std::vector<SystemEvent> events;

    Bus attached(Bus bus) {
        bus.attach(loop);
        return bus;
    }
    void start() {
        monitor.start([this](SystemEvent event) { events.push_back(event); });
    }
    bool waitForEvents(std::size_t count) {
        return loop.runUntil([&] { return events.size() >= count; }, test::patience);
    }
    // A signal sent through the bus daemon arrives in order after the ones sent before it: once
    // a later marker is seen, an earlier signal that was not seen never will be.
    void settle() {
        const auto before = events.size();
        // The wake signal serves as marker because the monitor tells of it even when no sleep was
        // announced before, and it leaves the lock, lid and session state alone.
        logind.prepareForSleep(false);
        ASSERT_TRUE(waitForEvents(before + 1));
        ASSERT_EQ(events.back(), SystemEvent::didWake);
        events.pop_back();
    }
};

TEST_F(LogindEventMonitorTest, SleepAndWakeFromPrepareForSleep) {
    start();
    ASSERT_TRUE(monitor.isStarted());
    logind.prepareForSleep(true);
    logind.prepareForSleep(false);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events, (std::vector{SystemEvent::willSleep, SystemEvent::didWake}));
}

TEST_F(LogindEventMonitorTest, FindsTheSessionAndReadsTheStateAtStart) {
    // Both values are set before the monitor starts, so it can't learn them from a change signal
    // and has to read them.
    logind.setLidClosed(true);
    logind.setLockedHint(true);
    start();
    EXPECT_EQ(monitor.sessionPath(), FakeLogind::sessionPath);
    EXPECT_FALSE(monitor.sessionError());
    EXPECT_EQ(monitor.isLidClosed(), true);
    EXPECT_TRUE(monitor.isScreenLocked());
    EXPECT_EQ(monitor.isSessionActive(), true);
    EXPECT_TRUE(events.empty());  // the state found at start is no event
}

// The Lock signal and the locker's LockedHint say the same thing; the program hears it once.
TEST_F(LogindEventMonitorTest, LockingIsToldOncePerChange) {
    start();
    logind.lockSession();
    logind.setLockedHint(true);
    logind.setLockedHint(false, Announce::nameOnly);  // the monitor asks for the value
    // Lock and the true hint make one event, and the false hint, once its value is fetched, makes
    // the second. Waiting here matters: an Unlock sent earlier could overtake that fetch and
    // itself become the change that is told.
    ASSERT_TRUE(waitForEvents(2));
    logind.unlockSession();  // already unlocked
    settle();
    EXPECT_EQ(events, (std::vector{SystemEvent::screenLocked, SystemEvent::screenUnlocked}));
    EXPECT_FALSE(monitor.isScreenLocked());
}

TEST_F(LogindEventMonitorTest, ALockSignalFromAnotherSenderIsIgnored) {
    start();
    Bus forger = systemDaemon.connect();
    // Path, interface and member are those of a real Lock signal; only the sending connection
    // differs.
    auto signal = forger.newSignal(FakeLogind::sessionPath, "org.freedesktop.login1.Session", "Lock");
    ASSERT_TRUE(signal);
    ASSERT_TRUE(forger.send(*signal));
    forger.dispatch();
    settle();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(monitor.isScreenLocked());

    // The real signal must still produce an event. Had the forged one changed the monitor's lock
    // state unheard, this would be a repeat and nothing would be told.
    logind.lockSession();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events, std::vector{SystemEvent::screenLocked});
}

TEST_F(LogindEventMonitorTest, LidAndSessionSwitchesWithOrWithoutTheirValues) {
    start();
    struct Step {
        const char* name;
        std::function<void()> act;
        SystemEvent expected;
    };
    // Each step flips a value from what it was before, starting with an open lid and an active
    // session, so each gives exactly one event. In the "by name" steps the signal says which
    // property changed but not its new value, which the monitor then has to fetch.
    const Step steps[] = {
        {"lid closed", [&] { logind.setLidClosed(true); }, SystemEvent::lidClosed},
        {"lid opened, by name", [&] { logind.setLidClosed(false, Announce::nameOnly); }, SystemEvent::lidOpened},
        {"switched away", [&] { logind.setSessionActive(false); }, SystemEvent::sessionInactive},
        {"switched back, by name", [&] { logind.setSessionActive(true, Announce::nameOnly); },
         SystemEvent::sessionActive},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        events.clear();
        step.act();
        ASSERT_TRUE(waitForEvents(1));
        EXPECT_EQ(events, std::vector{step.expected});
    }
    EXPECT_EQ(monitor.isLidClosed(), false);
}

TEST_F(LogindEventMonitorTest, StoppedItHearsNothing) {
    start();
    monitor.stop();
    EXPECT_FALSE(monitor.isStarted());
    int markers = 0;
    // settle() would wait for events from the stopped monitor, so the test listens for the marker
    // itself. It subscribes on the monitor's own connection: when PrepareForSleep arrives there,
    // the Lock sent before it has already passed.
    auto marker =
        system.subscribe({"", "", "org.freedesktop.login1.Manager", "PrepareForSleep"}, [&](Message&) { ++markers; });
    ASSERT_TRUE(marker);
    logind.lockSession();
    logind.prepareForSleep(true);
    ASSERT_TRUE(loop.runUntil([&] { return markers > 0; }, test::patience));
    EXPECT_TRUE(events.empty());
}

TEST_F(LogindEventMonitorTest, WithoutASessionOnlyTheManagersEventsCome) {
    LogindEventMonitor elsewhere(system, "no-such-session", test::patience);
    std::vector<SystemEvent> heard;
    elsewhere.start([&](SystemEvent event) { heard.push_back(event); });
    ASSERT_TRUE(elsewhere.sessionError());
    EXPECT_EQ(elsewhere.sessionError()->name, "org.freedesktop.login1.NoSuchSession");
    // The lock belongs to the fake's session, which this monitor failed to find. It is sent before
    // the sleep signal, so a list holding willSleep alone shows that it was passed over.
    logind.lockSession();
    logind.prepareForSleep(true);
    ASSERT_TRUE(loop.runUntil([&] { return !heard.empty(); }, test::patience));
    EXPECT_EQ(heard, std::vector{SystemEvent::willSleep});
}

// Between events the monitor has nothing of its own for the loop to wake up for.
TEST_F(LogindEventMonitorTest, AStartedMonitorLeavesTheLoopAsleep) {
    start();
    // First works off whatever start left pending, without waiting. After that, a timer or
    // descriptor of the monitor's that became due within 200 ms would make runOnce return true.
    while (loop.runOnce(0ms)) {}
    EXPECT_FALSE(loop.runOnce(200ms));
}

}  // namespace
}  // namespace beamwisp
