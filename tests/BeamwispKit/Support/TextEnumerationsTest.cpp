/*
 * Pins the raw values, titles and order of two menu bar enumerations through shared test helpers.
 */
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::expectRawValues;
using beamwisp::test::titles;
using Titles = std::vector<std::string>;

TEST(LeftClickActionTest, RawValuesTitlesAndOrder) {
    // The second list holds near misses: different case, a trailing space, an empty text and a raw
    // value of CountdownStyle.
    expectRawValues<LeftClickAction>({{LeftClickAction::openPanel, "openPanel"}, {LeftClickAction::toggle, "toggle"}},
                                     {"OpenPanel", "toggle ", "", "remaining"});
    EXPECT_EQ(titles<LeftClickAction>(), (Titles{"Open Panel", "Toggle Keep Awake"}));
}

TEST(CountdownStyleTest, RawValuesTitlesAndOrder) {
    // The same pattern, with "toggle" borrowed from LeftClickAction as the foreign value.
    expectRawValues<CountdownStyle>({{CountdownStyle::remaining, "remaining"}, {CountdownStyle::endTime, "endTime"}},
                                    {"Remaining", "endtime", "", "toggle"});
    EXPECT_EQ(titles<CountdownStyle>(), (Titles{"Time Left", "End Time"}));
}
