#include "BeamwispKit/Sessions/DurationParser.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<long long> minutes;
};

void expectParses(std::initializer_list<ParseCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        EXPECT_EQ(DurationParser::minutes(c.text), c.minutes);
    }
}

constexpr std::nullopt_t kNone = std::nullopt;

}  // namespace

TEST(DurationParserTest, PlainNumbersAreMinutesRoundedHalfAwayFromZero) {
    expectParses({
        {"whole minutes", "90", 90},
        {"trimmed of spaces and line breaks", "  90 \n", 90},
        {"an explicit plus sign", "+90", 90},
        {"a decimal point", "1.5", 2},
        {"a decimal comma", "1,5", 2},
        {"rounds down below a half", "2.4", 2},
        {"a half rounds up to one", "0.5", 1},
        {"rounds to zero", "0.4", kNone},
        {"zero", "0", kNone},
        {"negative", "-5", kNone},
        {"an exponent", "1e2", 100},
        {"the upper bound", "10080", 10080},
        {"rounds down onto the bound", "10080.4", 10080},
        {"rounds up past the bound", "10080.5", kNone},
        {"past the bound", "10081", kNone},
        {"far too large", "1e300", kNone},
        {"beyond a 64-bit integer", "1e19", kNone},
        {"infinity", "inf", kNone},
        {"infinity spelled out, any case", "INFINITY", kNone},
        {"not a number", "nan", kNone},
        {"empty", "", kNone},
        {"only white space", " \t\n", kNone},
    });
}

TEST(DurationParserTest, HexadecimalIsNoNumber) {
    // strtod would read these as 16 and 16.0; typed durations are read as decimals only.
    expectParses({
        {"hexadecimal integer", "0x10", kNone},
        {"upper-case prefix", "0X10", kNone},
        {"signed", "+0x10", kNone},
        {"hexadecimal float", "0x1p4", kNone},
    });
}

TEST(DurationParserTest, ColonFormIsHoursAndMinutes) {
    expectParses({
        {"hours and minutes", "1:30", 90},
        {"minutes only", "0:05", 5},
        {"a whole day", "24:00", 1440},
        {"a week", "168:00", 10080},
        {"past a week", "168:01", kNone},
        {"spaces and tabs around the pieces", " 1 :\t30 ", 90},
        {"signed pieces", "+1:+30", 90},
        {"zero", "0:00", kNone},
        {"sixty minutes", "1:60", kNone},
        {"negative hours", "-1:30", kNone},
        {"negative minutes", "1:-5", kNone},
        {"three pieces", "1::30", kNone},
        {"no hours", ":30", kNone},
        {"no minutes", "1:", kNone},
        {"a line break inside a piece", "1:\n30", kNone},
        {"a fraction", "1.5:00", kNone},
        {"a unit after the colon form", "1:30h", kNone},
        {"space inside a piece", "1:3 0", kNone},
        // Counts whose arithmetic would overflow a 64-bit integer: no duration, and nothing the
        // sanitizer run calls undefined behaviour.
        {"largest hour count", "9223372036854775807:00", kNone},
        {"first overflowing hour count", "153722867280912931:00", kNone},
        {"hour count beyond 64 bits", "99999999999999999999:00", kNone},
        {"largest hour count with negative minutes", "9223372036854775807:-1", kNone},
        {"largest hour count with the least minutes", "9223372036854775807:-9223372036854775808", kNone},
        {"least hour count", "-9223372036854775808:00", kNone},
        {"least hour count with the largest minutes", "-9223372036854775808:9223372036854775807", kNone},
        {"the least minute count", "1:-9223372036854775808", kNone},
        {"the largest minute count", "1:9223372036854775807", kNone},
    });
}

TEST(DurationParserTest, UnitGrammar) {
    expectParses({
        {"hours and minutes", "1h30m", 90},
        {"spaced out", "1 h 30 m", 90},
        {"short words", "1hr 30min", 90},
        {"fractional hours", "1.5h", 90},
        {"fractional hours with a comma", "1,5h", 90},
        {"minutes word", "90 min", 90},
        {"plural words", "1 hours 1 minutes", 61},
        {"mins and hrs", "2hrs 5mins", 125},
        {"one minute", "1 minute", 1},
        {"lower-cased first", "2 Hours", 120},
        {"upper-case unit", "2H", 120},
        {"minutes before hours", "1m 1h", 61},
        {"a unit twice", "1h 2h", 180},
        {"spaces join digits", "1 5m", 15},
        {"bare minutes after an hour", "1h30", 90},
        {"bare minutes after a spaced hour", "1h 30", 90},
        {"bare minutes after fractional hours", "1.5h30", 120},
        {"bare number after a minute unit", "30m5", kNone},
        {"no unit at all", "1 5", kNone},
        {"a unit without a number", "h", kNone},
        {"a word that is no unit", "1 hour and 30 minutes", kNone},
        {"days are no unit", "7d", kNone},
        {"an exponent is no unit", "1e2m", kNone},
        {"two points", "1..5h", kNone},
        {"a sign", "1h-30m", kNone},
        {"a slash", "1h/30m", kNone},
        {"a tab is no space", "1h\t30m", kNone},
        {"a line break inside", "1h\n30m", kNone},
        {"a week in hours", "168h", 10080},
        {"past a week", "168h 1m", kNone},
        {"rounds to zero", "0.4m", kNone},
        // Unicode digits belong to the number, but the number must read as a C number.
        {"Arabic-Indic digit", "\u0663m", kNone},
        {"vulgar fraction", "\u00BDh", kNone},
    });
}
