/*
 * Checks that the battery floor is held between 5 and 50 however it is set, and that closed-lid
 * mode can switch both limits on. Because the floor is clamped when stored, comparison and hashing
 * see only the clamped value.
 */
#include "BeamwispKit/Safety/SafetySettings.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace beamwisp;

TEST(SafetySettingsTest, FloorStaysWithinFiveToFifty) {
    struct Case {
        const char* name;
        long long given;
        long long stored;
    };
    const Case cases[] = {
        {"below the range", 3, 5},
        {"lower bound", 5, 5},
        {"inside", 20, 20},
        {"upper bound", 50, 50},
        {"above the range", 80, 50},
        {"negative", -1, 5},
        {"smallest integer", LLONG_MIN, 5},
        {"largest integer", LLONG_MAX, 50},
    };
    // The static helper, the constructor and the setter must agree, so that no path lets an
    // out-of-range floor in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafetySettings::clampFloor(c.given), c.stored);
        EXPECT_EQ(SafetySettings(true, c.given, true, true).batteryFloor(), c.stored);
        SafetySettings written(true, 20, true, true);
        written.setBatteryFloor(c.given);
        EXPECT_EQ(written.batteryFloor(), c.stored);
    }
}

TEST(SafetySettingsTest, ClampedFloorsCompareAndHashAlike) {
    // The 3 is stored as 5, which makes the two settings equal and requires equal hashes; 6 is in
    // range and stays different.
    const SafetySettings low(true, 3, false, true);
    const SafetySettings floor(true, 5, false, true);
    EXPECT_EQ(low, floor);
    EXPECT_EQ(std::hash<SafetySettings>{}(low), std::hash<SafetySettings>{}(floor));
    EXPECT_NE(low, SafetySettings(true, 6, false, true));
}

// The call returns a new value and leaves its source as it was. The floor of 35 and the stop on
// battery are carried over, and passing false changes nothing.
TEST(SafetySettingsTest, ClosedLidModeForcesBothLimitsOnAndKeepsTheRest) {
    const SafetySettings bothOff(false, 35, false, true);
    const SafetySettings forced = bothOff.forcingClosedLidLimits(true);
    EXPECT_TRUE(forced.batteryFloorEnabled);
    EXPECT_TRUE(forced.heatLimitEnabled);
    EXPECT_EQ(forced.batteryFloor(), 35);
    EXPECT_TRUE(forced.stopOnBattery);
    EXPECT_EQ(bothOff.forcingClosedLidLimits(false), bothOff);
    const SafetySettings bothOn(true, 10, true, false);
    EXPECT_EQ(bothOn.forcingClosedLidLimits(true), bothOn);
}
