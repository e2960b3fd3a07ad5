/*
 * Pins the text form of the away reasons and the shortest absence each asks for, so the tracker's
 * two thresholds and the reasons' own minimums can't drift apart unnoticed.
 */
#include "BeamwispKit/Away/AwayReason.hpp"
#include "BeamwispKit/Away/AwayTracker.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(AwayReasonTest, RawValues) {
    test::expectRawValues<AwayReason>(
        {
            {AwayReason::lid, "lid"},
            {AwayReason::display, "display"},
            {AwayReason::sleep, "sleep"},
            {AwayReason::lock, "lock"},
            {AwayReason::idle, "idle"},
        },
        {"Lid", "screen", "", "idle "});
}

TEST(AwayReasonTest, OnlyAClosedLidCountsAfterFiveMinutes) {
    // Both are in seconds: five minutes and half an hour.
    EXPECT_EQ(AwayTracker::lidThreshold, 300);
    EXPECT_EQ(AwayTracker::idleThreshold, 1800);
    for (const AwayReason reason : AwayReason::allCases()) {
        SCOPED_TRACE(std::string(reason.rawValue()));
        EXPECT_EQ(reason.minimumAway(), reason == AwayReason::lid ? 300 : 1800);
    }
}
