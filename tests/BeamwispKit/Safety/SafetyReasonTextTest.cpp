/*
 * Checks the header line built from each reason; a percent of 0 is still printed as a number.
 */
#include "BeamwispKit/Safety/SafetyReasonText.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(SafetyReasonTextTest, HeaderLine) {
    EXPECT_EQ(SafetyReasonText::make(SafetyReason::lowBattery(18)).headerLine, "Low battery (18%)");
    EXPECT_EQ(SafetyReasonText::make(SafetyReason::lowBattery(0)).headerLine, "Low battery (0%)");
    EXPECT_EQ(SafetyReasonText::make(SafetyReason::heat()).headerLine, "Your computer is running hot");
}
