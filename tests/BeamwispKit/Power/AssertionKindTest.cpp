/*
 * Pins the raw texts of AssertionKind, with a capitalised, a plural and an empty text beside them.
 */
#include "BeamwispKit/Power/AssertionKind.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(AssertionKindTest, RawValuesRoundTrip) {
    test::expectRawValues<AssertionKind>({{AssertionKind::system, "system"}, {AssertionKind::display, "display"}},
                                         {"System", "displays", ""});
}
