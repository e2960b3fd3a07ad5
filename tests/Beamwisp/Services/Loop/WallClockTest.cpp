/*
 * Tests SystemWallClock, which waits on the loop's monotonic timers but fires by the user's clock.
 * That clock is set by the test and stands still in between, so the two can be made to disagree. A
 * wake whose interval has passed looks at the user's clock again and keeps waiting if its date is
 * not reached.
 */
#include "Beamwisp/Services/Loop/WallClock.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "support/Patience.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QTest>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

class SystemWallClockTest : public ::testing::Test {
protected:
    test::ScopedUserContext user{test::utcDate("2024-06-14T09:00:00Z"), TimeZone::utc(), Locale("en_US")};
    QtEventLoop loop;
    SystemWallClock clock{loop};
    int fired = 0;

    std::unique_ptr<WallClock::Wake> wakeIn(double seconds) {
        return clock.wake(clock.now().adding(seconds), [this] { ++fired; });
    }
};

TEST_F(SystemWallClockTest, NowIsTheUsersClock) { EXPECT_EQ(clock.now(), user.context().now()); }

TEST_F(SystemWallClockTest, AWakeFiresOnceTheClockHasReachedItsDate) {
    const auto began = MonotonicClock::now();
    const auto wake = wakeIn(0.05);
    // The date is reached at once, but the wake still sits out its 50 ms on the monotonic clock.
    user.context().setNow(user.context().now().adding(0.05));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, test::patienceMilliseconds));
    EXPECT_GE(MonotonicClock::now() - began, 50ms);
    // Longer than the interval, so a wake that armed itself again would be counted.
    QTest::qWait(80);
    EXPECT_EQ(fired, 1);
}

// The interval passed on the monotonic clock, but the clock was set back meanwhile: wait for the rest.
TEST_F(SystemWallClockTest, AClockSetBackWhileWaitingWaitsAgain) {
    const auto wake = wakeIn(0.05);
    QTest::qWait(150);
    EXPECT_EQ(fired, 0);
    user.context().setNow(user.context().now().adding(0.05));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, test::patienceMilliseconds));
}

TEST_F(SystemWallClockTest, ADateThatHasPassedFiresOnALaterTurn) {
    const auto wake = wakeIn(-10);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, test::patienceMilliseconds));
}

TEST_F(SystemWallClockTest, LettingAWakeGoCancelsIt) {
    auto wake = wakeIn(0.02);
    // With the clock a second ahead, only the reset keeps this wake from firing.
    user.context().setNow(user.context().now().adding(1));
    wake.reset();
    QTest::qWait(80);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace beamwisp
