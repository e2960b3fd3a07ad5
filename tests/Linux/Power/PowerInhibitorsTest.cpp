/*
 * Checks PowerInhibitors against fake services: logind on a private system bus, whose lock is the
 * one that must be had, and the desktop's cookie inhibitors on a private session bus, which are
 * added where they run. create() gives an id that stays valid through setWhy() until release(),
 * even while the lock behind it is lost. The second fixture runs follow() on a loop and takes
 * logind away and back, to see locks taken again. Services notice a release in their own time, so
 * the tests wait for lists to empty.
 */
#include "Linux/Power/PowerInhibitors.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeCookieInhibitor.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeCookieInhibitor;
using test::FakeLogind;
using test::PrivateBus;
using Inhibitor = FakeLogind::Inhibitor;
using Cookie = FakeCookieInhibitor::Cookie;

// The iterator's own descriptor is counted too, but it is so in each count and drops out when two
// are compared.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Only logind runs from the start. Tests that need a desktop service put it on the session bus
// before they create a lock.
class PowerInhibitorsTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    PrivateBus sessionDaemon;
    FakeLogind logind{systemDaemon};
    Bus system = systemDaemon.connect();
    Bus session = sessionDaemon.connect();

    // Letting go only closes a descriptor, so this is polled through waitUntil() until logind has
    // seen it.
    static bool none(const std::vector<Inhibitor>& list) { return list.empty(); }
};

TEST_F(PowerInhibitorsTest, ALockIsAnIdleBlockInhibitorHeldUntilReleased) {
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    // false asks to keep only the system awake; true also keeps the display on, which brings in
    // the screen saver's inhibitor.
    const auto id = inhibitors.create(false, "Keep awake: Session for 30 minutes");
    ASSERT_TRUE(id) << id.error().description();

    const auto held = logind.inhibitors();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].what, "idle");
    EXPECT_EQ(held[0].who, "Beamwisp");
    EXPECT_EQ(held[0].why, "Keep awake: Session for 30 minutes");
    EXPECT_EQ(held[0].mode, "block");
    EXPECT_EQ(held[0].pid, static_cast<std::uint32_t>(::getpid()));

    inhibitors.release(*id);
    EXPECT_TRUE(logind.waitUntil(none));
    // The id is dead after release(), unlike after a loss of logind, where it is still held.
    EXPECT_FALSE(inhibitors.holds(*id));
}

// logind cannot change a lock's reason: the new lock must be taken before the old one goes, so
// the computer is never without one in between.
TEST_F(PowerInhibitorsTest, ANewReasonTakesTheNewLockBeforeLettingTheOldOneGo) {
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    const auto id = inhibitors.create(false, "first");
    ASSERT_TRUE(id);
    ASSERT_TRUE(inhibitors.setWhy(*id, "second"));
    // The old lock's end is noticed only after setWhy() has returned, so the history is complete
    // only once a single lock is left.
    ASSERT_TRUE(logind.waitUntil([](const auto& list) { return list.size() == 1 && list[0].why == "second"; }));
    EXPECT_EQ(logind.history(), (std::vector<std::string>{"take first", "take second", "drop first"}));
    EXPECT_TRUE(inhibitors.holds(*id));
}

// The order of take first, drop later pays off here: when the new lock is refused, the old one has
// not been touched yet.
TEST_F(PowerInhibitorsTest, ARefusedNewReasonKeepsTheOldLock) {
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    const auto id = inhibitors.create(false, "first");
    ASSERT_TRUE(id);
    // Refused only from now on, so the first lock is real and the failure falls on the change of
    // reason.
    logind.refuseInhibit(true);
    const auto changed = inhibitors.setWhy(*id, "second");
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error().name, "org.freedesktop.DBus.Error.AccessDenied");
    const auto held = logind.inhibitors();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].why, "first");
}

TEST_F(PowerInhibitorsTest, ARefusalOrAMissingLogindGivesNoLock) {
    logind.refuseInhibit(true);
    // A desktop service that would accept is running, so an empty cookie list means that logind's
    // refusal ended the whole attempt.
    FakeCookieInhibitor gnome(sessionDaemon, DesktopInhibitService::gnomeSessionManager());
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    const auto refused = inhibitors.create(true, "why");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().name, "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_TRUE(gnome.cookies().empty());  // nothing half taken

    PrivateBus emptySystem;
    Bus lonely = emptySystem.connect();
    // The bus answers at once that logind is missing: nothing waits for the time-out, which no run
    // of the tests reaches.
    PowerInhibitors withoutLogind(&lonely, &session, "Beamwisp", std::chrono::hours(24));
    const auto missing = withoutLogind.create(false, "why");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().name, "org.freedesktop.DBus.Error.ServiceUnknown");

    // Both buses may be null; create() then fails with an error instead of using them.
    PowerInhibitors withoutBus(nullptr, nullptr, "Beamwisp");
    EXPECT_FALSE(withoutBus.create(false, "why"));
}

// Inhibitors that follow a logind the test may take away and bring back, on a loop of the test's.
class PowerInhibitorsFollowTest : public ::testing::Test {
protected:
    // The test's loop, counting the timers made on it: a lock is taken again when logind's coming
    // is heard, never on a timer.
    struct CountingLoop final : EventLoop {
        // Does the real work; everything is passed on to it unchanged.
        PollLoop loop;
        int timersMade = 0;
        std::unique_ptr<Watch> watch(int fd, short events, std::function<void(short)> callback) override {
            return loop.watch(fd, events, std::move(callback));
        }
        std::unique_ptr<Timer> timer(std::function<void()> callback) override {
            // Counts timers when they are made, not when they fire, so even one that would be due
            // much later is noticed.
            ++timersMade;
            return loop.timer(std::move(callback));
        }
        void post(std::function<void()> callback) override { loop.post(std::move(callback)); }
    };

    PrivateBus systemDaemon;
    // Held by pointer so that a test can end logind and start another under the same name.
    std::unique_ptr<FakeLogind> logind = std::make_unique<FakeLogind>(systemDaemon);
    CountingLoop loop;
    // Built in place because the connection must be attached before inhibitors gets it. It is
    // attached to the inner loop, so timers the connection might make are not counted as the
    // inhibitors' own.
    Bus system = [this] {
        Bus bus = systemDaemon.connect();
        bus.attach(loop.loop);
        return bus;
    }();
    // Without a session bus only logind's lock is in play.
    PowerInhibitors inhibitors{&system, nullptr, "Beamwisp", test::patience};
    int changes = 0;

    void SetUp() override {
        // Followed before the test takes a lock, so no loss or return of logind can be missed.
        ASSERT_TRUE(inhibitors.follow(loop, [this] { ++changes; }));
    }
    // Runs the loop in short slices until `done`, as what ends the wait happens on logind's thread.
    bool turnUntil(const std::function<bool()>& done) {
        return test::turnUntil(done, [this] { loop.loop.runOnce(10ms); });
    }
};

// A logind that leaves takes every lock with it; the one that comes back is asked again at once.
TEST_F(PowerInhibitorsFollowTest, ALockIsTakenAgainWhenLogindReturns) {
    const auto id = inhibitors.create(false, "Beamwisp: Session for 30 minutes");
    ASSERT_TRUE(id);
    EXPECT_TRUE(inhibitors.isInForce(*id));

    logind.reset();
    // Being held and being in force part ways here: the caller still owns the id, though no lock
    // stands behind it until logind is back.
    EXPECT_TRUE(turnUntil([&] { return !inhibitors.isInForce(*id); }));
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(inhibitors.holds(*id));

    logind = std::make_unique<FakeLogind>(systemDaemon);
    EXPECT_TRUE(turnUntil([&] { return inhibitors.isInForce(*id); }));
    EXPECT_EQ(loop.timersMade, 0) << "taken again on logind's coming, not on a timer of the inhibitors' own";
    // The new fake knows nothing of the old one's locks, so this entry and its reason must come
    // from what the inhibitors remembered.
    EXPECT_EQ(logind->inhibitors().size(), 1u);
    EXPECT_EQ(logind->inhibitors().at(0).why, "Beamwisp: Session for 30 minutes");
}

// A lock closed at logind's end while logind stays is taken again at once.
TEST_F(PowerInhibitorsFollowTest, ALockClosedUnderUsIsTakenAgain) {
    const auto id = inhibitors.create(false, "why");
    ASSERT_TRUE(id);
    logind->dropLocks();
    // Waits for the change and not for the lock to be out of force, as loss and new lock can both
    // fall within one turn of the loop.
    EXPECT_TRUE(turnUntil([&] { return changes > 0; }));
    EXPECT_TRUE(inhibitors.isInForce(*id));
    EXPECT_TRUE(logind->waitUntil([](const auto& list) { return list.size() == 1 && list[0].why == "why"; }));
    // The drop stands between two takes with the same reason: here, unlike in setWhy(), the old
    // lock is gone before the new one can be asked for.
    EXPECT_EQ(logind->history(), (std::vector<std::string>{"take why", "drop why", "take why"}));
}

// A service that never answers must not hold the caller past the time-out.
TEST_F(PowerInhibitorsTest, ASilentLogindTimesOut) {
    PrivateBus otherSystem;
    // Declared before the service thread and so outliving it; that is why the teardown below
    // resets it instead of leaving it to the end of the scope.
    BusSlot object;
    test::ServiceThread silent(otherSystem.address(), [&object](Bus& bus, PollLoop&) {
        ExportedInterface manager{"org.freedesktop.login1.Manager", {}, {}, {}};
        // The empty message it returns means that no reply is sent, so the caller is left waiting.
        manager.methods.push_back({"Inhibit", "ssss", "h", [](Bus&, Message&) -> Bus::Reply { return Message(); }});
        object = std::move(*exportObject(bus, "/org/freedesktop/login1", {manager}));
        // The name is taken last, so whoever finds it also finds the object behind it.
        if (!bus.requestName("org.freedesktop.login1")) throw std::runtime_error("name taken");
    });
    silent.setTeardown([&object] { object.reset(); });
    Bus client = otherSystem.connect();
    // Short, because this test has to sit the whole time-out through.
    PowerInhibitors inhibitors(&client, nullptr, "Beamwisp", 300ms);
    const auto created = inhibitors.create(false, "why");
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().name,
              "org.freedesktop.DBus.Error.Timeout");  // the client's own, once the time-out passed
}

// The session manager's inhibitor goes with each lock, the screen saver's only with one for the
// display. After the first create() the counts are one and none; the second adds the screen
// saver's cookie.
TEST_F(PowerInhibitorsTest, TheDesktopsSuspendAndScreenSaverInhibitorsAreHeldWhereTheyRun) {
    FakeCookieInhibitor gnome(sessionDaemon, DesktopInhibitService::gnomeSessionManager());
    FakeCookieInhibitor screenSaver(sessionDaemon, DesktopInhibitService::screenSaver());
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);

    const auto systemOnly = inhibitors.create(false, "system");
    ASSERT_TRUE(systemOnly);
    EXPECT_EQ(gnome.cookies().size(), 1u);
    EXPECT_EQ(gnome.cookies()[0].flags, DesktopInhibitService::suspendFlag);
    EXPECT_EQ(gnome.cookies()[0].application, "Beamwisp");
    EXPECT_TRUE(screenSaver.cookies().empty());

    const auto display = inhibitors.create(true, "display");
    ASSERT_TRUE(display);
    ASSERT_EQ(screenSaver.cookies().size(), 1u);
    EXPECT_EQ(screenSaver.cookies()[0].reason, "display");

    // Each release must give back its cookies as well as its descriptor; both services and logind
    // have to end up empty.
    inhibitors.release(*display);
    inhibitors.release(*systemOnly);
    EXPECT_TRUE(gnome.waitUntil([](const auto& list) { return list.empty(); }));
    EXPECT_TRUE(screenSaver.waitUntil([](const auto& list) { return list.empty(); }));
    EXPECT_TRUE(logind.waitUntil(none));
}

// With no session manager on the bus, its place is taken by the power management service, with the
// same reason.
TEST_F(PowerInhibitorsTest, PowerManagementStandsInWhereGnomeIsNotRunning) {
    FakeCookieInhibitor powerManagement(sessionDaemon, DesktopInhibitService::powerManagement());
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    const auto id = inhibitors.create(false, "why");
    ASSERT_TRUE(id);
    ASSERT_EQ(powerManagement.cookies().size(), 1u);
    EXPECT_EQ(powerManagement.cookies()[0].reason, "why");
}

// A refused desktop inhibitor is no reason to give up the logind lock.
TEST_F(PowerInhibitorsTest, ARefusingDesktopServiceIsLeftOut) {
    FakeCookieInhibitor screenSaver(sessionDaemon, DesktopInhibitService::screenSaver());
    screenSaver.refuseInhibit(true);
    PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
    EXPECT_TRUE(inhibitors.create(true, "why"));
    EXPECT_EQ(logind.inhibitors().size(), 1u);
}

TEST_F(PowerInhibitorsTest, NoDescriptorIsLeftBehind) {
    // Started before the first count, so the descriptors of the service itself are in both.
    FakeCookieInhibitor screenSaver(sessionDaemon, DesktopInhibitService::screenSaver());
    const std::size_t before = openDescriptors();
    {
        PowerInhibitors inhibitors(&system, &session, "Beamwisp", test::patience);
        for (int i = 0; i < 5; ++i) {
            const auto id = inhibitors.create(true, "why " + std::to_string(i));
            ASSERT_TRUE(id);
            // A change of reason swaps descriptors, so the five rounds take ten locks in all, and
            // a forgotten old one would show in the count.
            ASSERT_TRUE(inhibitors.setWhy(*id, "changed"));
            // Rounds 0, 2 and 4 are released here; 1 and 3 are left for the destructor, so both
            // ways out are covered.
            if (i % 2 == 0) inhibitors.release(*id);
        }
    }  // the rest go with the object
    // The fake logind runs in this process and its ends of the locks are counted too, so it must
    // have closed them before the second count.
    EXPECT_TRUE(logind.waitUntil(none));
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace beamwisp
