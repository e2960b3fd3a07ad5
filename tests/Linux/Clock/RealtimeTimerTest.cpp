#include "Linux/Clock/RealtimeTimer.hpp"

#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/timerfd.h>

#include <limits>

namespace beamwisp {
namespace {

bool readyNow(const RealtimeTimer& timer) {
    pollfd entry{timer.descriptor(), POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1;
}

// Times past what the kernel's timers hold are armed as the latest they hold: armed, never
// expiring, and never a conversion out of a double's range (the sanitizer build aborts on one).
TEST(RealtimeTimerTest, ATimeTooFarAheadIsArmedAsTheLatestTheKernelHolds) {
    const struct {
        const char* name;
        double unixSeconds;
    } cases[] = {
        {"1e300", 1e300},
        {"9.3e18", 9.3e18},
        {"the largest 64-bit number", static_cast<double>(std::numeric_limits<long long>::max())},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"the year 10000", 253402300800.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto timer = RealtimeTimer::open();
        ASSERT_TRUE(timer);
        ASSERT_TRUE(timer->arm(c.unixSeconds));
        itimerspec left{};
        ASSERT_EQ(::timerfd_gettime(timer->descriptor(), &left), 0);
        EXPECT_GT(left.it_value.tv_sec, 0);  // still armed
        EXPECT_FALSE(readyNow(*timer));
    }
}

TEST(RealtimeTimerTest, NoTimeOrAPastOneExpiresAtOnce) {
    for (const double past : {std::numeric_limits<double>::quiet_NaN(), -1e300, 0.0, 1000.0}) {
        SCOPED_TRACE(past);
        auto timer = RealtimeTimer::open();
        ASSERT_TRUE(timer);
        ASSERT_TRUE(timer->arm(past));
        pollfd entry{timer->descriptor(), POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, test::patienceMilliseconds), 1);
        EXPECT_TRUE(timer->takeExpiry());
    }
}

}  // namespace
}  // namespace beamwisp
