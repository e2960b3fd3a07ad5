/*
 * Checks which stored values read as a 64-bit whole number: integers, and doubles that have no
 * fraction and fit the range.
 */
#include "BeamwispKit/Preferences/StoredWholeNumber.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

using namespace beamwisp;

namespace {

struct WholeCase {
    const char* name;
    PropertyListValue stored;
    std::optional<long long> read;
};

}  // namespace

// The range of doubles is lopsided: -2^63 is exactly LLONG_MIN and reads, while 2^63 is one more
// than LLONG_MAX and doesn't. Text and Booleans are refused by type, even "45", so nothing is
// converted on the way.
TEST(StoredWholeNumberTest, ReadsIntegersAndDoublesWithoutAFraction) {
    const WholeCase cases[] = {
        {"an integer", 45, 45},
        {"the largest integer", LLONG_MAX, LLONG_MAX},
        {"a whole double, as another writer may store it", 45.0, 45},
        {"a negative whole double", -5.0, -5},
        {"a whole double far beyond any setting still reads", 0x1p62, 0x4000000000000000LL},
        {"the least 64-bit integer as a double", -0x1p63, LLONG_MIN},
        // A cast of these would be undefined; they are no whole number this type can hold.
        {"2^63 as a double", 0x1p63, std::nullopt},
        {"infinity", HUGE_VAL, std::nullopt},
        {"not a number", std::nan(""), std::nullopt},
        {"a fraction", 45.5, std::nullopt},
        {"text that spells a number", "45", std::nullopt},
        {"a Boolean", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wholeNumber(c.stored), c.read);
    }
}
