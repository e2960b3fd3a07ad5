#include "Numbers.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>

using namespace beamwisp;

struct DoubleCase {
    const char* name;
    std::string_view text;
    std::optional<double> value;
};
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
    {"embedded NUL", std::string_view("9\0" "0", 3), std::nullopt},
    {"comma is not a decimal point", "1,5", std::nullopt},
};

TEST(NumbersTest, ParseCDouble) {
    for (const auto& c : kDoubles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCDouble(c.text), c.value);
    }
    EXPECT_TRUE(std::isinf(*parseCDouble("inf")));
    EXPECT_TRUE(std::isnan(*parseCDouble("nan")));
}

TEST(NumbersTest, ParseCDoubleIgnoresTheProcessLocale) {
    // A German process locale reads "1,5" as a number; the C-locale reading must not.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    EXPECT_EQ(parseCDouble("1.5"), 1.5);
    EXPECT_EQ(parseCDouble("1,5"), std::nullopt);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumbersTest, ShortestDoubleTextReadsBackToTheSameDouble) {
    EXPECT_EQ(shortestDoubleText(0.1), "0.1");
    EXPECT_EQ(shortestDoubleText(86400), "86400");
    EXPECT_EQ(shortestDoubleText(-2.5), "-2.5");
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> dates(-1e9, 1e10);
    for (int i = 0; i < 1000; ++i) {
        const double value = dates(random);
        EXPECT_EQ(parseCDouble(shortestDoubleText(value)), value);
    }
}

struct IntCase {
    const char* text;
    std::optional<long long> value;
};
constexpr IntCase kInts[] = {
    {"15", 15}, {"+15", 15}, {"-5", -5}, {"9223372036854775807", 9223372036854775807LL},
    {"9223372036854775808", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
    {"+-5", std::nullopt}, {"++5", std::nullopt}, {" 5", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt},
};

TEST(NumbersTest, ParseInt64) {
    for (const auto& c : kInts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt64(c.text), c.value);
    }
}
