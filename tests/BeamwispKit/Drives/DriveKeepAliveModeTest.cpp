/*
 * Fixes the stored texts of DriveKeepAliveMode beside near misses in letter case, and its titles
 * in order. A title is separate from its text: whileAwake reads "While Keeping Awake".
 */
#include "BeamwispKit/Drives/DriveKeepAliveMode.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(DriveKeepAliveModeTest, RawValuesAndTitles) {
    test::expectRawValues<DriveKeepAliveMode>(
        {
            {DriveKeepAliveMode::whileAwake, "whileAwake"},
            {DriveKeepAliveMode::always, "always"},
        },
        {"Always", "whileawake", "ALWAYS", ""});
    EXPECT_EQ(test::titles<DriveKeepAliveMode>(), (std::vector<std::string>{"While Keeping Awake", "Always"}));
}
