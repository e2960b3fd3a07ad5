/*
 * Checks when the display is yielded to the screen saver after idle time, and how many seconds
 * later to look again. Minutes are clamped on construction, so 0 becomes 1 and the threshold is 60
 * seconds.
 */
#include "BeamwispKit/Safety/ScreenSaverPolicy.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ScreenSaverPolicyTest, MinutesAreClampedToOneThroughOneHundredTwenty) {
    EXPECT_EQ(ScreenSaverPolicy(true, 0).minutes(), 1);
    EXPECT_EQ(ScreenSaverPolicy(true, -5).minutes(), 1);
    EXPECT_EQ(ScreenSaverPolicy(true, 500).minutes(), 120);
    EXPECT_EQ(ScreenSaverPolicy(true, 0).threshold(), 60);
    EXPECT_EQ(ScreenSaverPolicy(true, 0), ScreenSaverPolicy(true, 1));
}

// With 10 minutes the threshold is 600 seconds. Before it, the next check is the time left, but at
// least 1: 600 - 300 gives 300, and 0.5 is raised to 1. From 600 on it is 5, and a disabled policy
// asks for no check.
TEST(ScreenSaverPolicyTest, YieldsAtTheThresholdAndSaysWhenToLookAgain) {
    struct Case {
        const char* name;
        bool enabled;
        double idle;
        bool yields;
        std::optional<double> nextCheck;
    };
    const Case cases[] = {
        {"half way", true, 300, false, 300},
        {"one second short waits the shortest check", true, 599, false, 1},
        {"a fraction short still waits a second", true, 599.5, false, 1},
        {"at the threshold yields and looks again soon", true, 600, true, 5},
        {"long idle", true, 5000, true, 5},
        {"disabled at the threshold", false, 600, false, std::nullopt},
        {"disabled before it", false, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSaverPolicy policy(c.enabled, 10);
        EXPECT_EQ(policy.yieldsDisplay(c.idle), c.yields);
        EXPECT_EQ(policy.nextCheck(c.idle), c.nextCheck);
    }
}
