/*
 * Takes an AwayWatch through absences and checks when one opens, how far back its start is dated,
 * when it ends and what recap it leaves. Signs of leaving reach the watch as events from its
 * source or as direct calls to leave(), and the tests set its clock by hand, so limits are hit to
 * the second. A recap shows up in recap(), in the recapChanged signal and in the callback that
 * fills `told`. One fixture emits events itself, the other sends them over private buses and turns
 * a loop until they arrive.
 */
#include "Beamwisp/Services/Agents/AwayWatch.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Session/AwayEventMonitor.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/FakeScreenSaver.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <variant>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The agent watch's sessions, as the test sets them.
class FakeSessions final : public AgentSessionList {
public:
    const std::vector<AgentSession>& sessions() const override { return list; }
    std::vector<AgentSession> list;
};

// One agent session that was working at `at`: two samples 10 s apart with CPU spent between.
std::vector<AgentSession> workingSession(Date at) {
    AgentActivityTracker tracker;
    AgentSample sample{100, "claude", "/home/u/api", 0};
    tracker.update({sample}, at.adding(-10));
    sample.cpuSeconds = 10;
    // Both updates carry the same sample with only its CPU time changed, so the tracker sees one
    // session that spent 10 CPU seconds in 10 s.
    tracker.update({sample}, at);
    return tracker.list();
}

// Owns the session list and the recaps told; as base class members they outlive the watch of a
// derived fixture, whose callback refers to `told`.
class AwayWatchFixture : public test::KeepAwakeModelFixture {
protected:
    std::shared_ptr<FakeSessions> agents = std::make_shared<FakeSessions>();
    std::vector<AwayRecap> told;

    void SetUp() override {
        started();
        agents->list = workingSession(now());
        // A fatal failure leaves only this SetUp; a derived one carries on, but GoogleTest then
        // skips the test body.
        ASSERT_EQ(agents->list.at(0).activity, AgentActivity::working);
    }
    static void startWatch(AwayWatch& watch, KeepAwakeModel& model, const std::shared_ptr<FakeSessions>& sessions,
                           std::vector<AwayRecap>& told) {
        watch.setOnRecap([&told](const AwayRecap& recap) { told.push_back(recap); });
        watch.start(model, sessions);
    }
};

class AwayWatchTest : public AwayWatchFixture {
protected:
    test::RecordingAwayEvents events;
    AwayWatch watch{AwayWatch::Surroundings{clock, events, &idle}};

    void SetUp() override {
        AwayWatchFixture::SetUp();
        startWatch(watch, *model, agents, told);
    }
    std::optional<Date> awaySince() const { return const_cast<AwayWatch&>(watch).tracker().awaySince(); }
};

// A step of an event table: an event, time passing, or the lid moving.
struct Pass {
    double seconds;
};
// Emits nothing: it sets only what the source answers about the lid, which is why the cases let
// displaysAsleep follow a closed lid.
struct Lid {
    bool closed;
};
using Step = std::variant<AwayEvent, Pass, Lid>;

struct EventCase {
    const char* name;
    std::vector<Step> steps;
    std::optional<AwayReason> recap;  // the reason of the recap published at the end, if any
    // True goes with no recap yet; false without a recap means the absence ended too short to earn
    // one.
    bool stillAway;
};

TEST_F(AwayWatchTest, EventTables) {
    using E = AwayEvent;
    // The reason is that of the first sign unless a closed lid takes it over, and it decides how
    // long is enough: 300 s with the lid, 1800 s in the lock, display and sleep cases. Locked,
    // then displays asleep with the lid shut, 300 s give a lid recap. The absence ends only when
    // no sign is left, so after a lock and sleeping displays, waking the displays does not end it
    // until the unlock comes too.
    const EventCase cases[] = {
        {"the lid closed: the displays sleep, back after 300 s",
         {Lid{true}, E::displaysAsleep, Pass{300}, Lid{false}, E::displaysAwake},
         AwayReason::lid,
         false},
        {"the lid closed, back after 299 s", {Lid{true}, E::displaysAsleep, Pass{299}, E::displaysAwake}, {}, false},
        {"the displays sleep with the lid open: 300 s earn nothing",
         {E::displaysAsleep, Pass{300}, E::displaysAwake},
         {},
         false},
        // Only the first sign opens the absence; the closed lid then lowers its threshold.
        {"locked, switched away, then the lid closed",
         {E::screenLocked, E::sessionResigned, Lid{true}, E::displaysAsleep, Pass{300}, E::displaysAwake,
          E::screenUnlocked},
         AwayReason::lid,
         false},
        {"the displays wake while locked: still away",
         {E::screenLocked, E::displaysAsleep, Pass{1800}, E::displaysAwake},
         {},
         true},
        {"unlocked after the displays woke",
         {E::screenLocked, E::displaysAsleep, Pass{1800}, E::displaysAwake, E::screenUnlocked},
         AwayReason::lock,
         false},
        {"unlocked while the displays sleep: still away",
         {E::displaysAsleep, E::screenLocked, Pass{1800}, E::screenUnlocked},
         {},
         true},
        {"the displays wake after the unlock",
         {E::displaysAsleep, E::screenLocked, Pass{1800}, E::screenUnlocked, E::displaysAwake},
         AwayReason::display,
         false},
        {"back in the session while locked: still away", {E::screenLocked, Pass{1800}, E::sessionActive}, {}, true},
        {"back in the session while the displays sleep: still away",
         {E::displaysAsleep, Pass{1800}, E::sessionActive},
         {},
         true},
        {"switched away and back after 1800 s",
         {E::sessionResigned, Pass{1800}, E::sessionActive},
         AwayReason::lock,
         false},
        {"slept 1799 s", {E::willSleep, Pass{1799}, E::sessionActive}, {}, false},
        {"slept 1800 s", {E::willSleep, Pass{1800}, E::sessionActive}, AwayReason::sleep, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingAwayEvents source;
        // A watch and source for each row keep an absence left open by one case out of the next.
        // The fixture's own watch listens to `events`, so it sees none of this.
        AwayWatch fresh{AwayWatch::Surroundings{clock, source, &idle}};
        std::vector<AwayRecap> recaps;
        startWatch(fresh, *model, agents, recaps);
        for (const Step& step : c.steps) {
            if (const auto* event = std::get_if<AwayEvent>(&step)) source.emit(*event);
            if (const auto* pass = std::get_if<Pass>(&step)) clock.advance(pass->seconds);
            if (const auto* lid = std::get_if<Lid>(&step)) source.lidClosed = lid->closed;
        }
        EXPECT_EQ(fresh.recap() ? std::optional(fresh.recap()->reason) : std::nullopt, c.recap);
        EXPECT_EQ(recaps.size(), c.recap ? 1U : 0U);
        EXPECT_EQ(fresh.tracker().isAway(), c.stillAway);
    }
}

struct IdleCase {
    const char* name;
    std::optional<double> given;
    std::optional<double> measured;
    double backdated;
};

TEST_F(AwayWatchTest, TheIdleTimeMovesTheStartBackAtMostADay) {
    // A given idle time wins over the measured one, 2000 over 5, and the result is held between 0
    // and 86400 s: 100000 becomes 86400, -30 becomes 0, and NaN counts as 0 too.
    const IdleCase cases[] = {
        {"a given idle time", 2000, 5, 2000},
        {"more than a day", 100000, std::nullopt, 86400},
        {"a negative one", -30, std::nullopt, 0},
        {"an undefined one", std::numeric_limits<double>::quiet_NaN(), std::nullopt, 0},
        {"measured", std::nullopt, 120, 120},
        {"none measured", std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        idle.seconds = c.measured;
        watch.leave(AwayReason::idle, c.given);
        EXPECT_EQ(awaySince(), now().adding(-c.backdated));
        // Without this the next row would join the open absence, whose start only moves earlier:
        // after the row for 86400, the one for -30 would still find a start a day back.
        watch.tracker().cancel();
    }
}

TEST_F(AwayWatchTest, LaterLeavesOnlyMoveTheStartEarlierAndOnlyToTheLid) {
    watch.leave(AwayReason::lock, 0);
    const Date start = now();
    watch.leave(AwayReason::display, 600);
    watch.leave(AwayReason::sleep, 0);
    EXPECT_EQ(awaySince(), start.adding(-600));
    watch.leave(AwayReason::lid, 0);
    EXPECT_EQ(awaySince(), start.adding(-600));
    watch.leave(AwayReason::idle, 0);
    // The absence now spans 600 + 300 = 900 s, enough for the lid but short of the 1800 s of the
    // lock cases. The later idle sign did not take the reason back from the lid.
    clock.advance(300);
    watch.returned();
    ASSERT_TRUE(watch.recap());
    EXPECT_EQ(watch.recap()->reason, AwayReason::lid);
    EXPECT_EQ(watch.recap()->start, start.adding(-600));
}

TEST_F(AwayWatchTest, ARecapLastsUntilTheNextAbsenceOrAStop) {
    QSignalSpy changed(&watch, &AwayWatch::recapChanged);
    watch.returned();  // nothing open: nothing happens
    EXPECT_FALSE(watch.recap());
    // Dated back 1800 s, the absence is long enough as soon as it opens, so the clock need not
    // move.
    watch.leave(AwayReason::idle, 1800);
    watch.returned();
    ASSERT_TRUE(watch.recap());
    EXPECT_EQ(changed.count(), 1);
    const AwayRecap first = *watch.recap();
    EXPECT_EQ(first.agents.size(), 1U);

    watch.returned();  // nothing open: the recap stays
    EXPECT_EQ(watch.recap(), first);
    watch.leave(AwayReason::lock, 0);  // a new absence hides it
    EXPECT_FALSE(watch.recap());
    EXPECT_EQ(changed.count(), 2);

    // The absence opened above is still running, so stop() has both an absence and a recap to
    // clear.
    watch.setRecap(first);
    watch.stop();  // ends the absence without a recap and clears the one shown
    EXPECT_FALSE(watch.tracker().isAway());
    EXPECT_FALSE(watch.recap());
    EXPECT_FALSE(events.isStarted());
    EXPECT_FALSE(watch.isRunning());
    // Counted after the first stop, so the second stop and the refused leave must add no signal.
    const auto counted = changed.count();
    watch.stop();
    watch.leave(AwayReason::lock, 0);  // a stopped watch opens nothing
    EXPECT_FALSE(watch.tracker().isAway());
    EXPECT_EQ(changed.count(), counted);
    EXPECT_EQ(told.size(), 1U);
}

TEST_F(AwayWatchTest, AnEqualRecapNotifiesNobodyButIsStillTold) {
    watch.leave(AwayReason::idle, 1800);
    const Date back = now();
    // The recap that this absence will give, shown already (as a card would keep it).
    const auto expected = [&] {
        // Returning a copy of the tracker yields the recap and leaves the watch's own absence
        // open. The clock stands still until watch.returned(), so both recaps end at `back` and
        // compare equal.
        AwayTracker tracker = watch.tracker();
        return tracker.returned(back, std::nullopt, {AwaySession::from(agents->list[0])});
    }();
    ASSERT_TRUE(expected);
    watch.setRecap(expected);
    QSignalSpy changed(&watch, &AwayWatch::recapChanged);
    watch.returned();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(told, std::vector{*expected});
}

TEST_F(AwayWatchTest, TheModelsStateAndHeatAreFollowedWhileAway) {
    watch.leave(AwayReason::idle, 1800);
    pass(600);
    model->start(AwakeDuration::minutes(60));
    settle();
    thermal.change(ThermalLevel::serious);
    settle();
    pass(1200);
    watch.returned();
    ASSERT_TRUE(watch.recap());
    // Of 1800 + 600 + 1200 = 3600 s away, the model was started only for the last 1200, which its
    // 60 minutes outlast.
    EXPECT_DOUBLE_EQ(watch.recap()->awakeSeconds, 1200);
    EXPECT_EQ(watch.recap()->maxThermal, ThermalLevel::serious);
}

TEST_F(AwayWatchTest, WithoutTheAgentsNothingOpens) {
    // Lets go of the fixture's owning pointer; the test passes only if the watch does not keep the
    // list alive itself.
    agents.reset();
    watch.leave(AwayReason::lock, 0);
    EXPECT_FALSE(watch.tracker().isAway());
}

// The watch over logind and a screen saver on private buses, as the program runs it.
class AwayWatchOnBusesTest : public AwayWatchFixture {
protected:
    // The order matters: daemons before what connects to them, the loop before the buses that
    // attached() registers with it, the monitor before the watch built on it. Destruction runs the
    // other way.
    test::PrivateBus systemDaemon;
    test::PrivateBus sessionDaemon;
    test::FakeLogind logind{systemDaemon};
    test::FakeScreenSaver saver{sessionDaemon, AwayEventMonitor::screenSaverService};
    PollLoop loop;
    Bus system = attached(systemDaemon.connect());
    Bus session = attached(sessionDaemon.connect());
    AwayEventMonitor monitor{&system, &session, test::patience};
    AwayWatch watch{AwayWatch::Surroundings{clock, monitor, &idle}};

    Bus attached(Bus bus) {
        bus.attach(loop);
        return bus;
    }
    void SetUp() override {
        AwayWatchFixture::SetUp();
        startWatch(watch, *model, agents, told);
    }
    bool waitFor(const std::function<bool()>& condition) { return loop.runUntil(condition, test::patience); }
};

TEST_F(AwayWatchOnBusesTest, ALockThenTheLidClosedGivesTheLid) {
    logind.lockSession();
    ASSERT_TRUE(waitFor([&] { return watch.isLocked(); }));
    EXPECT_TRUE(watch.tracker().isAway());
    logind.setLidClosed(true);
    // The lid comes on the system bus, the displays on the session bus: one is not behind the other.
    ASSERT_TRUE(waitFor([&] { return monitor.isLidClosed(); }));
    saver.setActive(true);
    ASSERT_TRUE(waitFor([&] { return watch.screensAsleep(); }));
    clock.advance(300);
    // The two buses may deliver these in either order. The recap waits for both the displays and
    // the unlock, and its reason stays the lid although that is open by then.
    logind.setLidClosed(false);
    saver.setActive(false);
    logind.unlockSession();
    ASSERT_TRUE(waitFor([&] { return watch.recap().has_value(); }));
    EXPECT_EQ(watch.recap()->reason, AwayReason::lid);
    EXPECT_EQ(watch.recap()->duration(), 300);
}

TEST_F(AwayWatchOnBusesTest, ALockFromAnotherSenderOpensNothing) {
    Bus forger = systemDaemon.connect();
    // Path, interface and signal name match a lock from logind; only the sending connection
    // differs.
    auto signal = forger.newSignal(test::FakeLogind::sessionPath, "org.freedesktop.login1.Session", "Lock");
    ASSERT_TRUE(signal);
    ASSERT_TRUE(forger.send(*signal));
    forger.dispatch();
    Bus sessionForger = sessionDaemon.connect();
    test::FakeScreenSaver::sendAsImpostor(sessionForger, AwayEventMonitor::screenSaverService, true);
    sessionForger.dispatch();
    // Logind's own signal, sent after, arrives after what the forger sent.
    logind.prepareForSleep(true);
    ASSERT_TRUE(waitFor([&] { return watch.tracker().isAway(); }));
    // The wait above puts only the system bus in order. This condition is never met, so the loop
    // runs the full 100 ms and gives the session bus time to deliver the other signal.
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(watch.isLocked());
    EXPECT_FALSE(watch.screensAsleep());
    clock.advance(1800);
    // Switching away adds a sign but keeps the first one's reason; becoming active again ends the
    // absence.
    logind.setSessionActive(false);
    logind.setSessionActive(true);
    ASSERT_TRUE(waitFor([&] { return watch.recap().has_value(); }));
    EXPECT_EQ(watch.recap()->reason, AwayReason::sleep);
}

}  // namespace
}  // namespace beamwisp
