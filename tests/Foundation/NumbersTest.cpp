/*
 * Checks the conversions between text, doubles and 64-bit integers, mostly through tables of input
 * and expected result. Parsers must use the whole text or give nullopt, and the double parser must
 * not follow the locale of the process. That last test switches the process to a decimal comma for
 * as long as a helper object lives, and is skipped where no German locale can be had.
 */
#include "Foundation/Numbers.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace beamwisp;

struct DoubleCase {
    const char* name;
    // A view carries its own length, so a text can hold a NUL.
    std::string_view text;
    std::optional<double> value;
};
// A number followed by anything else is refused, though strtod would read "90m" as 90. The
// embedded NUL row is three characters long: 9, NUL, 0. Its literal is in two pieces because "\00"
// would be read as a single octal escape.
const DoubleCase kDoubles[] = {
    {"integer", "90", 90},
    {"fraction", "1.5", 1.5},
    {"explicit plus", "+90", 90},
    {"exponent", "1e2", 100},
    {"hexadecimal, as strtod reads it", "0x10", 16},
    {"leading space is no number", " 90", std::nullopt},
    {"leading tab is no number", "\t90", std::nullopt},
    {"trailing text is not consumed", "90m", std::nullopt},
    {"trailing space is not consumed", "90 ", std::nullopt},
    {"empty", "", std::nullopt},
    {"embedded NUL",
     std::string_view("9\0"
                      "0",
                      3),
     std::nullopt},
    {"comma is not a decimal point", "1,5", std::nullopt},
};

TEST(NumbersTest, ParseCDouble) {
    for (const auto& c : kDoubles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCDouble(c.text), c.value);
    }
    EXPECT_TRUE(std::isinf(*parseCDouble("inf")));
    // NaN equals nothing, not even itself, so it can't be a row compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*parseCDouble("nan")));
}

namespace {

// Switches the process to German numbers (decimal comma) and back to C when it ends. Where the
// machine has no de_DE locale generated, compiles one into a temporary folder with localedef.
class GermanNumericLocale {
public:
    // Leaves the locale as it was if both ways fail; the caller must ask active() before relying
    // on it.
    GermanNumericLocale() {
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (m_folder.path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        // glibc looks in LOCPATH during setlocale, so the variable must be set before that call
        // and isn't needed after it.
        setenv("LOCPATH", m_folder.path().c_str(), 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        unsetenv("LOCPATH");
    }
    // Runs before m_folder is destroyed, so the process has left the compiled locale by then.
    ~GermanNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
    // The end of a copy would switch the process back to C while the original was still in use.
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;

    // Asks the C library for the separator in force, so it holds whichever way the constructor
    // succeeded.
    bool active() const { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

private:
    test::TemporaryFolder m_folder;
};

}  // namespace

TEST(NumbersTest, ParseCDoubleIgnoresTheProcessLocale) {
    const GermanNumericLocale german;
    if (!german.active()) GTEST_SKIP() << "no de_DE locale, and localedef could not make one";
    // In the C locale strtod would stop at the comma and return 1, so this proves the switch took
    // effect.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the process itself now reads a decimal comma";
    EXPECT_EQ(parseCDouble("1.5"), 1.5);
    EXPECT_EQ(parseCDouble("1,5"), std::nullopt);
}

TEST(NumbersTest, ShortestDoubleTextReadsBackToTheSameDouble) {
    EXPECT_EQ(shortestDoubleText(0.1), "0.1");
    EXPECT_EQ(shortestDoubleText(86400), "86400");
    EXPECT_EQ(shortestDoubleText(-2.5), "-2.5");
    // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> dates(-1e9, 1e10);
    for (int i = 0; i < 1000; ++i) {
        const double value = dates(random);
        // Compared exactly, not within a tolerance: the text must carry enough digits to get the
        // same double back.
        EXPECT_EQ(parseCDouble(shortestDoubleText(value)), value);
    }
}

struct IntCase {
    const char* text;
    std::optional<long long> value;
};
// The largest value is 2^63 - 1; one more gives nullopt rather than being clamped. One sign is
// allowed, and it needs a digit after it.
constexpr IntCase kInts[] = {
    {"15", 15},
    {"+15", 15},
    {"-5", -5},
    {"9223372036854775807", 9223372036854775807LL},
    {"9223372036854775808", std::nullopt},
    {"", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"++5", std::nullopt},
    {" 5", std::nullopt},
    {"1.5", std::nullopt},
    {"abc", std::nullopt},
};

TEST(NumbersTest, ParseInt64) {
    for (const auto& c : kInts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt64(c.text), c.value);
    }
}

struct ExactCase {
    const char* name;
    double value;
    // Set only when the double is whole and in range. The saturated result always exists: it drops
    // the fraction, clamps to the nearer end, and is 0 for NaN.
    std::optional<long long> exact;
    long long saturated;
};
// Doubles just below 2^63 are 1024 apart, so the largest that fits is 2^63 - 1024. LLONG_MAX has
// no exact double and rounds up to 2^63, so an upper range check has to exclude 2^63 itself.
const ExactCase kConversions[] = {
    {"whole", 90, 90, 90},
    {"negative whole", -5, -5, -5},
    {"fraction truncates toward zero", 2.9, std::nullopt, 2},
    {"negative fraction truncates toward zero", -2.9, std::nullopt, -2},
    {"the least 64-bit integer fits", -0x1p63, LLONG_MIN, LLONG_MIN},
    {"2^63 is past the largest", 0x1p63, std::nullopt, LLONG_MAX},
    {"the largest double below 2^63", 0x1.fffffffffffffp62, 0x7ffffffffffffc00LL, 0x7ffffffffffffc00LL},
    {"the next double below -2^63", -0x1.0000000000001p63, std::nullopt, LLONG_MIN},
    {"huge", 1e300, std::nullopt, LLONG_MAX},
    {"huge negative", -1e300, std::nullopt, LLONG_MIN},
    {"infinity", HUGE_VAL, std::nullopt, LLONG_MAX},
    {"negative infinity", -HUGE_VAL, std::nullopt, LLONG_MIN},
    {"not a number", std::nan(""), std::nullopt, 0},
};

// Both conversions are used where a cast of an out-of-range double would be undefined; the
// sanitizer run checks that none of these cases reaches such a cast.
TEST(NumbersTest, ExactAndSaturatingInt64) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactInt64(c.value), c.exact);
        EXPECT_EQ(saturatingInt64(c.value), c.saturated);
    }
}
