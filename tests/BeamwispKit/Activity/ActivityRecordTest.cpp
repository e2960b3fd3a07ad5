#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::expectRawValues;

TEST(ActivityRecordTest, KindIsStoredByCaseName) {
    using Kind = ActivityRecord::Kind;
    expectRawValues<Kind>({{Kind::started, "started"},
                           {Kind::ended, "ended"},
                           {Kind::paused, "paused"},
                           {Kind::resumed, "resumed"},
                           {Kind::span, "span"}},
                          {"Started", "spans", ""});
}
