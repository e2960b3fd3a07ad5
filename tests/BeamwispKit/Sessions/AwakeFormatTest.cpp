/*
 * Pins down the texts shown for awake times: clock times and end days, spelled and compact
 * durations, and the running countdown. Most tests walk a table and compare one call per row with
 * an exact string, so spacing and rounding are part of what is fixed. The countdown works in two
 * halves that must agree: one call turns seconds left into text, the other says how long that text
 * stays valid. The last test feeds the second into the first, so a change to the rounding of
 * either has to be matched in the other.
 */
#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include "support/Strings.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::kNarrowSpace;
using beamwisp::test::utcDate;

namespace {

struct ClockCase {
    const char* name;
    const char* zone;
    const char* locale;
    const char* text;
};

}  // namespace

// One instant is read through four zones and locales. 13:41 UTC is 9:41 in New York, 15:41 in
// Berlin and 14:41 in London, as all three are on summer time in June. The zone comes from the
// calendar, while the locale alone picks the twelve-hour or 24-hour form and the padding. The
// English AM and PM follow a narrow no-break space, U+202F, so an ordinary space would fail.
TEST(AwakeFormatTest, ClockShowsTheTimeOfDayInTheCalendarsZoneAndLocale) {
    const Date instant = utcDate("2024-06-14T13:41:00Z");
    const ClockCase cases[] = {
        {"US English, twelve-hour", "America/New_York", "en_US", "9:41\u202FAM"},
        {"US English, afternoon", "Europe/Berlin", "en_US", "3:41\u202FPM"},
        {"British English, 24-hour", "Europe/London", "en_GB", "14:41"},
        {"German, padded hour", "America/New_York", "de_DE", "09:41"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since a failed EXPECT_EQ lets the loop go on to the
        // next row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AwakeFormat::clock(instant, calendarIn(c.zone), Locale(c.locale)), c.text);
    }
}

namespace {

struct EndTimeCase {
    const char* name;
    const char* now;
    const char* end;
    const char* locale;
    // Owns its text, because the expected strings are joined at run time from a time, the narrow
    // space and a day.
    std::string text;
};

}  // namespace

// The day is chosen by comparing New York calendar dates: the same date gives "today", the next
// gives "tomorrow", and other days, yesterday included, get a weekday and date. With now at 03:50
// UTC, 23:50 in New York, an end at 04:10 UTC is twenty minutes off yet reads "tomorrow".
TEST(AwakeFormatTest, EndTimeNamesTheDayByCalendarDaysNotElapsedTime) {
    const Calendar newYork = calendarIn("America/New_York");
    const std::string am = std::string(kNarrowSpace) + "AM";
    const std::string pm = std::string(kNarrowSpace) + "PM";
    const EndTimeCase cases[] = {
        {"later today", "2024-06-14T14:00:00Z", "2024-06-15T01:30:00Z", "en_US", "9:30" + pm + " today"},
        {"earlier today is still today", "2024-06-14T14:00:00Z", "2024-06-14T13:00:00Z", "en_US",
         "9:00" + am + " today"},
        {"just past midnight is tomorrow", "2024-06-15T03:50:00Z", "2024-06-15T04:10:00Z", "en_US",
         "12:10" + am + " tomorrow"},
        {"two days ahead", "2024-06-14T14:00:00Z", "2024-06-16T13:41:00Z", "en_US", "9:41" + am + " Sun, Jun 16"},
        {"yesterday", "2024-06-14T14:00:00Z", "2024-06-13T13:41:00Z", "en_US", "9:41" + am + " Thu, Jun 13"},
        {"British order", "2024-06-14T14:00:00Z", "2024-06-16T13:41:00Z", "en_GB", "09:41 Sun, 16 Jun"},
        {"German order", "2024-06-14T14:00:00Z", "2024-06-16T13:41:00Z", "de_DE", "09:41 So., 16. Juni"},
        // 24 hours after 00:30 on the 25-hour day of 3 November is still that day.
        {"fall back: 24 h later, same day", "2024-11-03T04:30:00Z", "2024-11-04T04:30:00Z", "en_US",
         "11:30" + pm + " today"},
        // Under 24 hours after 23:30 on 9 March lies two days on, across the 23-hour day.
        {"spring forward: under 24 h, two days on", "2024-03-10T04:30:00Z", "2024-03-11T04:15:00Z", "en_US",
         "12:15" + am + " Mon, Mar 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The end goes in before now, the reverse of the order in the table.
        EXPECT_EQ(AwakeFormat::endTime(utcDate(c.end), utcDate(c.now), newYork, Locale(c.locale)), c.text);
    }
}

// A part that is zero is left out, so 120 gives "2 hours", but when both are zero "0 minutes"
// remains. Each part picks its own singular or plural: 61 gives "1 hour 1 minute". Negative counts
// read as zero, and hours are the largest unit, so 10080 minutes are 168 hours and not a week.
TEST(AwakeFormatTest, LongDurationSpellsHoursAndMinutes) {
    const std::pair<long long, const char*> cases[] = {
        {1, "1 minute"},
        {59, "59 minutes"},
        {60, "1 hour"},
        {61, "1 hour 1 minute"},
        {119, "1 hour 59 minutes"},
        {120, "2 hours"},
        {150, "2 hours 30 minutes"},
        {0, "0 minutes"},
        {-5, "0 minutes"},
        {10080, "168 hours"},
    };
    for (const auto& [minutes, text] : cases) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(AwakeFormat::longDuration(minutes), text);
    }
}

// Minutes after an hour carry no leading zero, so 605 gives "10h 5m", unlike the countdown, which
// pads them to two digits. Zero parts drop out as in the long form.
TEST(AwakeFormatTest, ShortDurationIsCompactAndUnpadded) {
    const std::pair<long long, const char*> cases[] = {
        {45, "45m"}, {59, "59m"}, {0, "0m"}, {-5, "0m"}, {60, "1h"}, {90, "1h 30m"}, {120, "2h"}, {605, "10h 5m"},
    };
    for (const auto& [minutes, text] : cases) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(AwakeFormat::shortDuration(minutes), text);
    }
}

namespace {

struct RemainingCase {
    const char* name;
    double seconds;
    const char* text;
};

// Rounding goes up twice, first to whole seconds and then to whole minutes, and the form is chosen
// after it. 59.5 becomes 60 seconds and so "1m", never "60s". 7140.2 becomes 7141 seconds, which
// is just over 119 minutes, so it counts as 120 and reads "2h 00m".
constexpr RemainingCase kRemaining[] = {
    {"a started second counts whole", 0.2, "1s"},
    {"nothing left", 0, "0s"},
    {"negative reads as nothing", -3, "0s"},
    {"last seconds form", 59, "59s"},
    {"a fraction rounds into minutes", 59.5, "1m"},
    {"one minute", 60, "1m"},
    {"minutes round up", 61, "2m"},
    {"last minutes form", 3540, "59m"},
    {"rounds into the hour", 3541, "1h 00m"},
    {"a whole hour", 3600, "1h 00m"},
    {"a second into the hour", 3601, "1h 01m"},
    {"hour minutes round up", 3661, "1h 02m"},
    {"last minute of the second hour", 7140, "1h 59m"},
    {"rounds into the second hour", 7141, "2h 00m"},
    {"a fraction can round into the next hour", 7140.2, "2h 00m"},
    {"ten hours", 36000, "10h 00m"},
};

}  // namespace

TEST(AwakeFormatTest, RemainingText) {
    for (const auto& c : kRemaining) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AwakeFormat::remaining(c.seconds), c.text);
    }
}

// The largest count, 9223372036854775807 seconds, rounds up to 153722867280912931 minutes, which
// is 2562047788015215 hours and 31 minutes. Adding 59 before dividing by 60 would overflow at this
// value.
TEST(AwakeFormatTest, RemainingSurvivesValuesOutsideItsRange) {
    EXPECT_EQ(AwakeFormat::remaining(std::nan("")), "0s");
    // Held at the largest 64-bit count instead of overflowing the conversion.
    EXPECT_EQ(AwakeFormat::remaining(1e300), "2562047788015215h 31m");
}

// The upper bound has to be tested against 2^63 as a double. The largest 64-bit count has no exact
// double and rounds to 2^63, so a "greater than" test against it would let 2^63 itself through to
// a conversion it does not fit.
TEST(AwakeFormatTest, WholeSecondsUp) {
    const struct {
        const char* name;
        double seconds;
        long long whole;
    } cases[] = {
        {"a started second counts whole", 0.2, 1},
        {"whole seconds stay", 59, 59},
        {"just past a whole second", 59.000001, 60},
        {"nothing left", 0, 0},
        {"negative reads as nothing", -3, 0},
        {"not a number reads as nothing", std::nan(""), 0},
        {"the largest double below 2^63 converts exactly", 9223372036854774784.0, 9223372036854774784LL},
        {"held at the largest count", 1e300, std::numeric_limits<long long>::max()},
        {"2^63 itself is past the range", 9223372036854775808.0, std::numeric_limits<long long>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AwakeFormat::wholeSecondsUp(c.seconds), c.whole);
    }
}

namespace {

struct RedrawCase {
    const char* name;
    double seconds;
    double delay;
};

// The delay runs to the next lower whole second at 60 seconds or less, and to the next lower whole
// minute above that. 125 shows "3m" until 120 are left, hence 5, while 60 shows "1m" and turns to
// "59s" after one second. Delays shorter than 0.05 are raised to 0.05, so 3.02 does not ask for a
// redraw after 0.02.
constexpr RedrawCase kRedraw[] = {
    {"to the whole second below", 59.5, 0.5},
    {"a fraction below the first second", 0.2, 0.2},
    {"sixty counts in seconds", 60, 1},
    {"to the whole minute below", 61, 1},
    {"minutes form", 125, 5},
    {"a whole minute waits a minute", 120, 60},
    {"raised to the floor in seconds form", 3.02, 0.05},
    {"raised to the floor in minutes form", 120.01, 0.05},
    {"just under the floor", 2.05, 0.05},
};

}  // namespace

TEST(AwakeFormatTest, SecondsUntilTextChanges) {
    for (const auto& c : kRedraw) {
        SCOPED_TRACE(c.name);
        // The tolerance absorbs binary rounding, since values such as 2.05 have no exact double.
        EXPECT_NEAR(AwakeFormat::secondsUntilTextChanges(c.seconds), c.delay, 1e-9);
    }
}

// The text stays "0s" from here on, so no redraw is due; infinity says so where a zero delay would
// ask for one at once.
TEST(AwakeFormatTest, TextWithNothingLeftNeverChanges) {
    for (const double seconds : {0.0, -1.0, -1e9}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(AwakeFormat::secondsUntilTextChanges(seconds), std::numeric_limits<double>::infinity());
    }
}

TEST(AwakeFormatTest, RedrawDelayLandsWhereTheTextChanges) {
    // Waiting the delay must move the countdown onto its next text, and not before.
    for (const double seconds : {0.2, 1.0, 59.5, 60.0, 61.0, 125.0, 3540.0, 3541.0, 3600.5, 7141.0, 86400.0}) {
        SCOPED_TRACE(seconds);
        const double delay = AwakeFormat::secondsUntilTextChanges(seconds);
        // One millisecond before the delay is up the old text must still stand. For 61 the delay
        // is 1: 60.001 left still reads "2m", and 60 reads "1m". The inputs avoid delays raised to
        // the 0.05 floor, because those overshoot the change and would fail here.
        EXPECT_EQ(AwakeFormat::remaining(seconds - delay + 0.001), AwakeFormat::remaining(seconds));
        EXPECT_NE(AwakeFormat::remaining(seconds - delay), AwakeFormat::remaining(seconds));
    }
}
