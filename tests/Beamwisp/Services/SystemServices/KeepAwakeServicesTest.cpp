/*
 * Tests the services wired together on Qt's loop, first without any bus and then with a fake
 * logind on private system and session buses. The model gets its assertions from the services and
 * its surroundings from the system they build. Starting a session must appear at logind as one
 * lock, and logind's lock signal must end the session and release that lock. Power readings come
 * from a fixture tree, so the machine's own battery plays no part.
 */
#include "Beamwisp/Services/SystemServices/KeepAwakeServices.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Beamwisp/Services/Loop/QtMainQueue.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/FixtureTree.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QTest>

namespace beamwisp {
namespace {

using test::FakeLogind;

class KeepAwakeServicesTest : public ::testing::Test {
protected:
    test::ScopedUserContext user{test::utcDate("2024-06-14T09:00:00Z"), TimeZone::utc(), Locale("en_US")};
    test::TemporaryFolder etc;
    QtEventLoop loop;
    QtMainQueue mainQueue;
    // Built from the user context, so `user` must stay declared above it.
    test::ManualWallClock clock{user.context().now(), &user.context()};

    KeepAwakeServices::Sources sources() const {
        KeepAwakeServices::Sources sources;
        sources.sysRoot = test::sysfsFixture("laptop-on-battery-one-third");
        sources.clock.etc = etc.path();
        sources.clock.tz = "UTC";
        return sources;
    }
};

TEST_F(KeepAwakeServicesTest, WithoutBusesAssertionsAreRefusedAndLoggedAndNothingIsShown) {
    const test::ScopedLogRecorder log;
    KeepAwakeServices services(loop, {}, sources());
    const auto system = services.system(clock, mainQueue);
    // Code that takes this system has to expect null events and notifications. Idle time is still
    // supplied, and so is the power reading, which comes from the fixture's files and needs no
    // bus.
    EXPECT_EQ(system.events, nullptr);
    EXPECT_EQ(system.notifications, nullptr);
    EXPECT_NE(system.idleTime, nullptr);
    EXPECT_EQ(system.power.currentReading(), (PowerReading{true, true, 33}));

    // A refusal comes back as an empty optional and leaves exactly one error record. Only the
    // start of its message is checked, so the reason in the brackets is left open.
    EXPECT_EQ(services.assertions()->create(AssertionKind::system, "Beamwisp"), std::nullopt);
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].category, "assertions");
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_TRUE(records[0].message.starts_with("Inhibit failed ("));
}

// The whole path on Qt's loop: the model's session becomes a logind lock, and logind's lock signal
// ends it again.
TEST_F(KeepAwakeServicesTest, TheModelHoldsALockAndLockingTheScreenEndsItsSession) {
    const test::PrivateBus systemDaemon;
    const test::PrivateBus sessionDaemon;
    FakeLogind logind(systemDaemon);
    KeepAwakeServices services(loop, {systemDaemon.connect(), sessionDaemon.connect()}, sources());
    const auto system = services.system(clock, mainQueue);
    EXPECT_NE(system.events, nullptr);
    EXPECT_NE(system.notifications, nullptr);

    NotificationCenter center;
    const auto defaults = UserDefaults::inMemory(center);
    // The session ends on the lock signal below because this setting is on; it is stored before
    // the model is built.
    defaults->set(BeamwispDefaults::endOnLock, true);
    defaults->set(BeamwispDefaults::keepDisplayOn, false);
    KeepAwakeModel model(services.assertions(), *defaults, system);
    model.startUp();
    EXPECT_EQ(model.power(), (PowerReading{true, true, 33}));

    model.start(AwakeDuration::minutes(30));
    // The lock is recognised by its reason: 30 minutes gives the details "Session for 30 minutes",
    // which follow the program's name after a colon and a space.
    ASSERT_TRUE(logind.waitUntil(
        [](const auto& locks) { return locks.size() == 1 && locks[0].why == "Beamwisp: Session for 30 minutes"; }));

    logind.lockSession();
    // qWaitFor processes Qt's events while it waits. A wait that merely blocked this thread would
    // keep the signal from ever reaching the model.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.state() == KeepAwakeState::idle(); }, test::patienceMilliseconds));
    // An idle model is not enough: the lock at logind must be gone as well, or the computer would
    // stay awake after the session.
    EXPECT_TRUE(logind.waitUntil([](const auto& locks) { return locks.empty(); }));
}

}  // namespace
}  // namespace beamwisp
