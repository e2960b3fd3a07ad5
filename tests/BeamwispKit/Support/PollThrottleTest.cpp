/*
 * Tests a polling throttle that permits one read at a time and adapts its interval to how long
 * reads take. Each read is bracketed by begin and finish, and reset abandons it.
 */
#include "BeamwispKit/Support/PollThrottle.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(PollThrottleTest, NoOverlappingReads) {
    PollThrottle throttle(5, 60, 1);
    EXPECT_TRUE(throttle.begin());
    EXPECT_FALSE(throttle.begin());
    EXPECT_TRUE(throttle.inFlight());
    throttle.finish(0.1);
    EXPECT_TRUE(throttle.begin());
}

TEST(PollThrottleTest, SlowReadsDoubleTheIntervalUpToTheMaximumAndAQuickOneResetsIt) {
    struct Step {
        const char* name;
        double took;
        double interval;
    };
    // The throttle has base 5, maximum 60 and slow threshold 1. The steps share one throttle, so
    // their order matters: 5 doubles to 10, 20 and 40, then 80 is cut to 60.
    const Step steps[] = {
        {"exactly the threshold counts as slow", 1.0, 10},
        {"slow", 2.0, 20},
        {"slow", 2.0, 40},
        {"capped at the maximum", 2.0, 60},
        {"stays at the maximum", 2.0, 60},
        {"one quick read drops straight to the base", 0.5, 5},
        {"slow again doubles from the base", 1.5, 10},
    };
    PollThrottle throttle(5, 60, 1);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(throttle.begin());
        EXPECT_EQ(throttle.finish(step.took), step.interval);
        EXPECT_EQ(throttle.interval(), step.interval);
        EXPECT_FALSE(throttle.inFlight());
    }
}

TEST(PollThrottleTest, MaximumIsNeverBelowTheBase) {
    PollThrottle throttle(10, 3, 1);
    EXPECT_EQ(throttle.maximum(), 10);
    throttle.begin();
    // A slow read would double 10 to 20, but the maximum, raised from 3 to 10, holds it.
    EXPECT_EQ(throttle.finish(5), 10);
}

TEST(PollThrottleTest, ResetDuringAReadAllowsTheNextAndRestoresTheBase) {
    PollThrottle throttle(5, 60, 1);
    throttle.begin();
    throttle.finish(2);
    throttle.begin();
    throttle.reset();
    EXPECT_EQ(throttle, PollThrottle(5, 60, 1));
    EXPECT_TRUE(throttle.begin());
}
