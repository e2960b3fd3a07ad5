/*
 * Checks that a row has no accessibility value without an expiry, and otherwise names the expiry's
 * clock time in the calendar's zone and the locale's style.
 */
#include "BeamwispKit/Panel/HolderRowText.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

TEST(HolderRowTextTest, AccessibilityValueNamesTheExpiryClockTime) {
    Holder holder{"rule:A", HolderKind::rule, "On power adapter", Date{0}, std::nullopt, false, std::nullopt};
    EXPECT_EQ(HolderRowText::make(holder, calendarIn("America/New_York"), Locale("en_US")).accessibilityValue,
              std::nullopt);

    // In June 19:30 UTC is 15:30 in New York and 21:30 in Berlin.
    holder.expiry = utcDate("2024-06-14T19:30:00Z");
    EXPECT_EQ(HolderRowText::make(holder, calendarIn("America/New_York"), Locale("en_US")).accessibilityValue,
              "Until 3:30\u202FPM");
    EXPECT_EQ(HolderRowText::make(holder, calendarIn("Europe/Berlin"), Locale("de_DE")).accessibilityValue,
              "Until 21:30");
}
