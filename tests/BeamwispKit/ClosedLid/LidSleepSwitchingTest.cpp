#include "BeamwispKit/ClosedLid/LidSleepSwitching.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(LidSleepSwitchingTest, BlocksOnlyTheLidSwitch) {
    // Any wider lock ("sleep", "idle") would also block the sleep that an end action asks for,
    // and idle sleep is the application's own lock to keep.
    EXPECT_EQ(LidSleepSwitching::inhibitWhat, "handle-lid-switch");
    EXPECT_EQ(LidSleepSwitching::inhibitMode, "block");
}
