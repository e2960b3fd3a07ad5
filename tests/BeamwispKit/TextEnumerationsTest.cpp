/*
 * Checks both enumerations directly against their own functions: the order of allCases, each raw
 * value and title, and the way back through fromRawValue. Parsing must be exact, so unknown texts
 * give nullopt.
 */
#include "CountdownStyle.hpp"
#include "LeftClickAction.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(LeftClickActionTest, RawValuesTitlesAndOrder) {
    const auto cases = LeftClickAction::allCases();
    // An assertion rather than an expectation, because the indexing below needs both elements to
    // exist.
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0], LeftClickAction::openPanel);
    EXPECT_EQ(cases[1], LeftClickAction::toggle);
    EXPECT_EQ(cases[0].rawValue(), "openPanel");
    EXPECT_EQ(cases[0].title(), "Open Panel");
    EXPECT_EQ(cases[1].rawValue(), "toggle");
    EXPECT_EQ(cases[1].title(), "Toggle Keep Awake");
    // Round trip: each value must be found again from its own raw value.
    for (const auto action : cases) EXPECT_EQ(LeftClickAction::fromRawValue(action.rawValue()), action);
    for (const char* text : {"OpenPanel", "toggle ", "", "remaining"}) {
        EXPECT_EQ(LeftClickAction::fromRawValue(text), std::nullopt) << text;
    }
}

TEST(CountdownStyleTest, RawValuesTitlesAndOrder) {
    const auto cases = CountdownStyle::allCases();
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0], CountdownStyle::remaining);
    EXPECT_EQ(cases[1], CountdownStyle::endTime);
    EXPECT_EQ(cases[0].rawValue(), "remaining");
    EXPECT_EQ(cases[0].title(), "Time Left");
    EXPECT_EQ(cases[1].rawValue(), "endTime");
    EXPECT_EQ(cases[1].title(), "End Time");
    for (const auto style : cases) EXPECT_EQ(CountdownStyle::fromRawValue(style.rawValue()), style);
    // Parsing neither ignores case nor falls back to a default, and a raw value of the other
    // enumeration is unknown here.
    for (const char* text : {"Remaining", "endtime", "", "toggle"}) {
        EXPECT_EQ(CountdownStyle::fromRawValue(text), std::nullopt) << text;
    }
}
