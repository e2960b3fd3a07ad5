/*
 * Checks a regular-expression search with a table of patterns and texts: each row is compiled, run
 * for its first match and compared by byte range and captured groups. Two further tests cover a
 * search that finds nothing, which gives an absent result, and patterns that cannot be compiled,
 * which throw on construction.
 */
#include "Foundation/RegularExpression.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace beamwisp;

namespace {

using Groups = std::vector<std::optional<std::string_view>>;

struct MatchCase {
    const char* name;
    const char* pattern;
    std::string_view text;
    // Half-open range: "b+" in "abbcb" matches bytes 1 and 2, so the row has 1 and 3.
    std::size_t begin, end;
    Groups groups;
};

}  // namespace

TEST(RegularExpressionTest, FirstMatchGivesByteOffsetsAndGroups) {
    const MatchCase cases[] = {
        {"leftmost of several", "b+", "abbcb", 1, 3, {}},
        // Positions count bytes of the UTF-8 text, not code points or UTF-16 units.
        {"after multi-byte text", R"((\d+):(\d+))", "Zürich 😀 12:30", 13, 18, {"12", "30"}},
        {"a group that took no part is absent, an empty one is not", "(x)?(y*)z", "z", 0, 1, {std::nullopt, ""}},
        {"anchored at the start", R"(^\d)", "1a", 0, 1, {}},
        {"ill-formed UTF-8 reads as U+FFFD", "a\\x{FFFD}b", "xa\xFF\x62", 1, 4, {}},
        {"an empty match in empty text", "x*", "", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = RegularExpression(c.pattern).firstMatch(c.text);
        ASSERT_TRUE(match);
        EXPECT_EQ(match->begin, c.begin);
        EXPECT_EQ(match->end, c.end);
        EXPECT_EQ(match->groups, c.groups);
    }
}

TEST(RegularExpressionTest, NoMatchIsAbsent) {
    EXPECT_FALSE(RegularExpression(R"(^\d)").firstMatch("a1"));
    EXPECT_FALSE(RegularExpression("limit").firstMatch(""));
}

TEST(RegularExpressionTest, APatternThatDoesNotCompileThrows) {
    for (const char* pattern : {"(", "a{2,1}", "[z-a]", "\\"}) {
        SCOPED_TRACE(pattern);
        // Braces are needed here: with parentheses the statement would declare a new variable
        // called pattern instead of compiling the text.
        EXPECT_THROW(RegularExpression{pattern}, std::invalid_argument);
    }
}
