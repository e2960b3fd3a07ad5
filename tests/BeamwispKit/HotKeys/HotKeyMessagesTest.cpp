/*
 * Pins the exact wording of the message for a shortcut that fails to register.
 */
#include "BeamwispKit/HotKeys/HotKeyMessages.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(HotKeyMessagesTest, RegistrationFailed) {
    EXPECT_EQ(HotKeyMessages::registrationFailed, "The system couldn't register this shortcut. Try another one.");
}
