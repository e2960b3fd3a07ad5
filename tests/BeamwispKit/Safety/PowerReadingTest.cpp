/*
 * Checks that the desktop reading has no battery and no percent at all, which differs from a
 * percent of 0.
 */
#include "BeamwispKit/Safety/PowerReading.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(PowerReadingTest, DesktopHasNoBatteryAndNoPercent) {
    EXPECT_EQ(PowerReading::desktop(), (PowerReading{false, false, std::nullopt}));
    EXPECT_NE(PowerReading::desktop(), (PowerReading{false, false, 0}));
    EXPECT_EQ(std::hash<PowerReading>{}(PowerReading::desktop()),
              std::hash<PowerReading>{}(PowerReading{false, false, std::nullopt}));
}
