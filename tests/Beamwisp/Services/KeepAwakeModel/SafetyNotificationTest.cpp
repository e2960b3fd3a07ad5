#include "Beamwisp/Services/KeepAwakeModel/SafetyNotification.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

// Both pauses show under one identifier, so a new pause replaces the notification of the last.
TEST(SafetyNotificationTest, TheReasonsTitleAndExplanationUnderOneIdentifier) {
    const NotificationRequest battery{"beamwisp.safety", "Paused: low battery",
                                      "Paused at 12% battery. Will resume when you plug in.", "", false};
    const NotificationRequest heat{"beamwisp.safety", "Paused: Computer is running hot",
                                   "Paused while your computer cools down. Will resume on its own.", "", false};
    EXPECT_EQ(SafetyNotification::request(SafetyReason::lowBattery(12)), battery);
    EXPECT_EQ(SafetyNotification::request(SafetyReason::heat()), heat);
}

}  // namespace
}  // namespace beamwisp
