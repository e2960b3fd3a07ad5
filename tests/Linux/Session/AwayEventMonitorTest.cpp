/*
 * Runs AwayEventMonitor against two private bus daemons, one carrying a fake logind as the system
 * bus and one carrying fake screen savers as the session bus. A test makes a fake send signals,
 * then runs the poll loop until the monitor's callback has put enough entries in the shared event
 * list. That nothing more comes is shown by a marker signal or by running the loop a little
 * longer.
 */
#include "Linux/Session/AwayEventMonitor.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/FakeScreenSaver.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeLogind;
using test::FakeScreenSaver;
using test::PrivateBus;

class AwayEventMonitorTest : public ::testing::Test {
protected:
    // Members are built from top to bottom, so the daemons exist before anything connects to them
    // and the loop before attached() uses it. They go in reverse order, the connections before the
    // loop and the daemons.
    PrivateBus systemDaemon;
    PrivateBus sessionDaemon;
    FakeLogind logind{systemDaemon};
    PollLoop loop;
    Bus system = attached(systemDaemon.connect());
    Bus session = attached(sessionDaemon.connect());
    std::vector<AwayEvent> events;

    Bus attached(Bus bus) {
        bus.attach(loop);
        return bus;
    }
    void start(AwayEventMonitor& monitor) {
        monitor.start([this](AwayEvent event) { events.push_back(event); });
    }
    bool waitForEvents(std::size_t count) {
        // Waits for at least the count, so surplus events can't make it hang. Callers compare the
        // whole list afterwards to catch them.
        return loop.runUntil([&] { return events.size() >= count; }, test::patience);
    }
    // Signals from one sender arrive in order: once a later marker from logind is seen, an
    // earlier signal that was not seen never will be.
    void settle() {
        const auto before = events.size();
        logind.prepareForSleep(true);
        ASSERT_TRUE(waitForEvents(before + 1));
        // A stray event can satisfy the count before the marker comes; it then stands last in the
        // list and fails this check. The marker is removed again so that callers see their own
        // events only.
        ASSERT_EQ(events.back(), AwayEvent::willSleep);
        events.pop_back();
    }
};

TEST_F(AwayEventMonitorTest, LogindsSleepLockAndSessionSwitches) {
    AwayEventMonitor monitor(&system, &session, test::patience);
    start(monitor);
    struct Step {
        const char* name;
        std::function<void()> act;
        AwayEvent expected;
    };
    const Step steps[] = {
        {"about to sleep", [&] { logind.prepareForSleep(true); }, AwayEvent::willSleep},
        {"locked", [&] { logind.lockSession(); }, AwayEvent::screenLocked},
        {"unlocked", [&] { logind.unlockSession(); }, AwayEvent::screenUnlocked},
        {"switched away", [&] { logind.setSessionActive(false); }, AwayEvent::sessionResigned},
        {"switched back", [&] { logind.setSessionActive(true); }, AwayEvent::sessionActive},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        events.clear();
        step.act();
        ASSERT_TRUE(waitForEvents(1));
        EXPECT_EQ(events, std::vector{step.expected});
    }
    // Waking and the lid tell nothing of themselves; the lid is read when the displays sleep.
    events.clear();
    logind.prepareForSleep(false);
    logind.setLidClosed(true);
    settle();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(monitor.isLidClosed());
}

TEST_F(AwayEventMonitorTest, TheScreenSaverTellsOfTheDisplaysOnlyFromItsOwner) {
    FakeScreenSaver saver(sessionDaemon, AwayEventMonitor::screenSaverService);
    AwayEventMonitor monitor(&system, &session, test::patience);
    start(monitor);
    Bus forger = sessionDaemon.connect();
    FakeScreenSaver::sendAsImpostor(forger, AwayEventMonitor::screenSaverService, true);
    // The forger's connection is not attached to the loop, so it has to be dispatched by hand.
    forger.dispatch();
    saver.setActive(true);
    saver.setActive(false);
    ASSERT_TRUE(waitForEvents(2));
    // The condition is never true, so the loop runs for the full 100 ms and a late third event
    // would be recorded. settle() can't serve here: its marker travels on the system bus, which
    // has no order with signals on the session bus.
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_EQ(events, (std::vector{AwayEvent::displaysAsleep, AwayEvent::displaysAwake}));
}

TEST_F(AwayEventMonitorTest, GNOMEsScreenSaverIsHeardOnlyWithoutTheFreedesktopOne) {
    FakeScreenSaver gnome(sessionDaemon, AwayEventMonitor::gnomeScreenSaverService);
    AwayEventMonitor monitor(&system, &session, test::patience);
    start(monitor);
    gnome.setActive(true);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events, std::vector{AwayEvent::displaysAsleep});

    auto freedesktop = std::make_unique<FakeScreenSaver>(sessionDaemon, AwayEventMonitor::screenSaverService);
    // The bus daemon told of the new owner before it passed on anything sent after.
    events.clear();
    gnome.setActive(false);
    freedesktop->setActive(false);
    // Both savers now report inactive, yet one event is expected: GNOME's signal no longer counts
    // once the freedesktop name has an owner.
    ASSERT_TRUE(waitForEvents(1));
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_EQ(events, std::vector{AwayEvent::displaysAwake});
}

TEST_F(AwayEventMonitorTest, WithoutBusesNothingIsToldAndTheLidReadsOpen) {
    AwayEventMonitor monitor(nullptr, nullptr);
    start(monitor);
    EXPECT_TRUE(monitor.isStarted());
    EXPECT_FALSE(monitor.isLidClosed());
    monitor.stop();
    EXPECT_FALSE(monitor.isStarted());
}

}  // namespace
}  // namespace beamwisp
