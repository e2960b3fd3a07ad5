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
    const SafetySettings low(true, 3, false, true);
    const SafetySettings floor(true, 5, false, true);
    EXPECT_EQ(low, floor);
    EXPECT_EQ(std::hash<SafetySettings>{}(low), std::hash<SafetySettings>{}(floor));
    EXPECT_NE(low, SafetySettings(true, 6, false, true));
}
