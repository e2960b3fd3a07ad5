/*
 * Checks how typed text becomes a whole number of minutes. Three forms are covered: a plain number
 * taken as minutes, hours and minutes around a colon, and numbers with units. Whatever the form,
 * the result has to lie from 1 to 10080 minutes, a week; anything else gives no duration. The
 * tables all go through one helper, which compares each row with its expected count or with none.
 */
#include "BeamwispKit/Sessions/DurationParser.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

namespace {

struct DurationParseCase {
    const char* name;
    std::string text;
    // Empty where the text must be refused; zero is never an expected count.
    std::optional<long long> minutes;
};

// Failures are reported at the line inside this helper, so the trace has to carry the row's name
// and text. The quotes make leading and trailing white space visible.
void expectParses(std::initializer_list<DurationParseCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        EXPECT_EQ(DurationParser::minutes(c.text), c.minutes);
    }
}

// Converts to the empty optional in each row.
constexpr std::nullopt_t kNoDuration = std::nullopt;

}  // namespace

// Rounding comes before the range check, which decides the cases at both ends. 0.5 rounds to 1 and
// is accepted, where rounding halves to even would give 0 and refuse it; 0.4 rounds to 0 and is
// refused. 10080.4 comes down onto the limit, while 10080.5 becomes 10081 and is past it. Infinity
// and "nan" are spellings strtod accepts, so they need refusing as well.
TEST(DurationParserTest, PlainNumbersAreMinutesRoundedHalfAwayFromZero) {
    expectParses({
        {"whole minutes", "90", 90},
        {"trimmed of spaces and line breaks", "  90 \n", 90},
        {"an explicit plus sign", "+90", 90},
        {"a decimal point", "1.5", 2},
        {"a decimal comma", "1,5", 2},
        {"rounds down below a half", "2.4", 2},
        {"a half rounds up to one", "0.5", 1},
        {"rounds to zero", "0.4", kNoDuration},
        {"zero", "0", kNoDuration},
        {"negative", "-5", kNoDuration},
        {"an exponent", "1e2", 100},
        {"the upper bound", "10080", 10080},
        {"rounds down onto the bound", "10080.4", 10080},
        {"rounds up past the bound", "10080.5", kNoDuration},
        {"past the bound", "10081", kNoDuration},
        {"far too large", "1e300", kNoDuration},
        {"beyond a 64-bit integer", "1e19", kNoDuration},
        {"infinity", "inf", kNoDuration},
        {"infinity spelled out, any case", "INFINITY", kNoDuration},
        {"not a number", "nan", kNoDuration},
        {"empty", "", kNoDuration},
        {"only white space", " \t\n", kNoDuration},
    });
}

TEST(DurationParserTest, HexadecimalIsNoNumber) {
    // strtod would read these as 16 and 16.0; typed durations are read as decimals only.
    expectParses({
        {"hexadecimal integer", "0x10", kNoDuration},
        {"upper-case prefix", "0X10", kNoDuration},
        {"signed", "+0x10", kNoDuration},
        {"hexadecimal float", "0x1p4", kNoDuration},
    });
}

// Minutes must stay from 0 to 59, while hours are limited by the weekly total alone, so "24:00"
// and "168:00" pass and "168:01" does not. The hour count has to be checked before it is
// multiplied: 153722867280912931 times 60 is 9223372036854775860, just above the largest 64-bit
// integer. Checking the product afterwards would be too late, as signed overflow is already
// undefined.
TEST(DurationParserTest, ColonFormIsHoursAndMinutes) {
    expectParses({
        {"hours and minutes", "1:30", 90},
        {"minutes only", "0:05", 5},
        {"a whole day", "24:00", 1440},
        {"a week", "168:00", 10080},
        {"past a week", "168:01", kNoDuration},
        {"spaces and tabs around the pieces", " 1 :\t30 ", 90},
        {"signed pieces", "+1:+30", 90},
        {"zero", "0:00", kNoDuration},
        {"sixty minutes", "1:60", kNoDuration},
        {"negative hours", "-1:30", kNoDuration},
        {"negative minutes", "1:-5", kNoDuration},
        {"three pieces", "1::30", kNoDuration},
        {"no hours", ":30", kNoDuration},
        {"no minutes", "1:", kNoDuration},
        {"a line break inside a piece", "1:\n30", kNoDuration},
        {"a fraction", "1.5:00", kNoDuration},
        {"a unit after the colon form", "1:30h", kNoDuration},
        {"space inside a piece", "1:3 0", kNoDuration},
        // Counts whose arithmetic would overflow a 64-bit integer: no duration, and nothing the
        // sanitizer run calls undefined behaviour.
        {"largest hour count", "9223372036854775807:00", kNoDuration},
        {"first overflowing hour count", "153722867280912931:00", kNoDuration},
        {"hour count beyond 64 bits", "99999999999999999999:00", kNoDuration},
        {"largest hour count with negative minutes", "9223372036854775807:-1", kNoDuration},
        {"largest hour count with the least minutes", "9223372036854775807:-9223372036854775808", kNoDuration},
        {"least hour count", "-9223372036854775808:00", kNoDuration},
        {"least hour count with the largest minutes", "-9223372036854775808:9223372036854775807", kNoDuration},
        {"the least minute count", "1:-9223372036854775808", kNoDuration},
        {"the largest minute count", "1:9223372036854775807", kNoDuration},
    });
}

// Parts are added up in whatever order they come, and a unit may repeat: "1h 2h" is 180. Spaces
// vanish before reading, so "1 5m" is 15 minutes, but joining digits does not excuse a missing
// unit and "1 5" is refused. A last number without a unit counts as minutes after an hour part, so
// "1.5h30" is 90 plus 30; after a minute part it is refused. Exponents work in plain numbers but
// not here, since the "e" in "1e2m" would have to be a unit.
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
        {"bare number after a minute unit", "30m5", kNoDuration},
        {"no unit at all", "1 5", kNoDuration},
        {"a unit without a number", "h", kNoDuration},
        {"a word that is no unit", "1 hour and 30 minutes", kNoDuration},
        {"days are no unit", "7d", kNoDuration},
        {"an exponent is no unit", "1e2m", kNoDuration},
        {"two points", "1..5h", kNoDuration},
        {"a sign", "1h-30m", kNoDuration},
        {"a slash", "1h/30m", kNoDuration},
        {"a tab is no space", "1h\t30m", kNoDuration},
        {"a line break inside", "1h\n30m", kNoDuration},
        {"a week in hours", "168h", 10080},
        {"past a week", "168h 1m", kNoDuration},
        {"rounds to zero", "0.4m", kNoDuration},
        // Unicode digits belong to the number, but the number must read as a C number.
        {"Arabic-Indic digit", "\u0663m", kNoDuration},
        {"vulgar fraction", "\u00BDh", kNoDuration},
    });
}
