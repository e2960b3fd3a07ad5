#include "Beamwisp/Services/Loop/AlarmClock.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The kernel's realtime timers, at dates far from any real clock: one long past fires at once,
// and only once; one far ahead does not fire; a wake let go never fires.
TEST(AlarmClockTest, WakesAreRealtimeTimersAtTheirDates) {
    PollLoop loop;
    AlarmClock clock(loop);
    int past = 0;
    int ahead = 0;
    int dropped = 0;
    const auto pastWake = clock.wake(test::utcDate("2001-06-01T00:00:00Z"), [&] { ++past; });
    const auto aheadWake = clock.wake(test::utcDate("2999-01-01T00:00:00Z"), [&] { ++ahead; });
    clock.wake(test::utcDate("2001-06-01T00:00:00Z"), [&] { ++dropped; });
    ASSERT_TRUE(loop.runUntil([&] { return past == 1; }, test::patience));
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_EQ(past, 1);
    EXPECT_EQ(ahead, 0);
    EXPECT_EQ(dropped, 0);
}

}  // namespace
}  // namespace beamwisp
