#include "BeamwispKit/Automation/ProcessMatch.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

struct MatchKeyCase {
    const char* name;
    const char* key;
};

}  // namespace

TEST(ProcessMatchTest, KeyIsTheTrimmedLowerCasedLastComponent) {
    const MatchKeyCase cases[] = {
        {"/usr/local/bin/Node ", "node"},
        {"/opt/Foo/Contents/bin/Foo\n", "foo"},
        {"Safari", "safari"},
        {"", ""},
        {" \t\n\u00A0\u2028", ""},
        {"/", "/"},
        {"tool/", "tool"},
        // Trimming comes before splitting, so the space inside stays.
        {"x/ Y", " y"},
        {"\u00C9DITEUR", "\u00E9diteur"},
        // Full case mapping: a capital with a dot above lower-cases to i and a combining dot.
        {"\u0130", "i\u0307"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessMatch::key(c.name), c.key);
    }
}
