/*
 * Checks that the four heat levels map to the raw values 0 to 3 and back, and that they are
 * ordered from nominal up to critical.
 */
#include "BeamwispKit/Safety/ThermalLevel.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ThermalLevelTest, RawValues) {
    const ThermalLevel levels[] = {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious,
                                   ThermalLevel::critical};
    for (long long raw = 0; raw < 4; ++raw) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(thermalLevelFromRawValue(raw), levels[raw]);
        EXPECT_EQ(rawValue(levels[raw]), raw);
    }
    // The values just outside the range give no level instead of the nearest one.
    EXPECT_EQ(thermalLevelFromRawValue(4), std::nullopt);
    EXPECT_EQ(thermalLevelFromRawValue(-1), std::nullopt);
    EXPECT_LT(ThermalLevel::nominal, ThermalLevel::fair);
    EXPECT_LT(ThermalLevel::fair, ThermalLevel::serious);
    EXPECT_LT(ThermalLevel::serious, ThermalLevel::critical);
}
