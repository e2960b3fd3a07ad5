/*
 * Pins the raw texts and titles of HotKeyTarget. Raw text is matched with its case, so stored
 * bindings depend on these exact spellings.
 */
#include "BeamwispKit/HotKeys/HotKeyTarget.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;

TEST(HotKeyTargetTest, RawValuesAndTitlesRoundTrip) {
    test::expectRawValues<HotKeyTarget>({{HotKeyTarget::toggle, "toggle"}, {HotKeyTarget::openPanel, "openPanel"}},
                                        {"Toggle", "openpanel"});
    EXPECT_EQ(test::titles<HotKeyTarget>(), (std::vector<std::string>{"Toggle Keep Awake", "Open Panel"}));
}
