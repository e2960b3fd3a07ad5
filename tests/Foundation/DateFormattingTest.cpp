/*
 * Checks the text DateFormatting gives for an instant, and the lists of weekday and month names it
 * gives for a locale. Instants are written as UTC text and parsed by utcDate, the calendar from
 * calendarIn supplies the time zone, and the Locale decides language, field order and hour style.
 * Expected strings are exact down to punctuation and special spaces, so they depend on ICU's
 * locale data. The tests share no state and can run in any order.
 */
#include "Foundation/DateFormatting.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// One row of the tables for short times, medium dates and skeletons. The name only labels a
// failure; instant, zone and locale are the inputs, and text is the exact result.
struct FormatCase {
    const char* name;
    const char* instant;
    const char* zone;
    const char* locale;
    const char* text;
};

}  // namespace

TEST(DateFormattingTest, ShortTimeInTheCalendarsZoneAndLocale) {
    const FormatCase cases[] = {
        // ICU 72 puts a narrow no-break space before the day period in US English.
        {"US English morning", "2024-06-14T13:41:00Z", "America/New_York", "en_US", "9:41\u202FAM"},
        {"US English evening", "2024-06-15T01:41:00Z", "America/New_York", "en_US", "9:41\u202FPM"},
        {"US English midnight", "2024-06-14T04:00:00Z", "America/New_York", "en_US", "12:00\u202FAM"},
        {"German pads the hour", "2024-06-14T13:41:00Z", "America/New_York", "de_DE", "09:41"},
        {"British English uses 24 hours", "2024-06-14T13:41:00Z", "America/New_York", "en_GB", "09:41"},
        {"the zone, not the locale, sets the hour", "2024-06-14T13:41:00Z", "Europe/Berlin", "en_US", "3:41\u202FPM"},
        {"UTC", "2024-06-14T13:41:00Z", "UTC", "de_DE", "13:41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateFormatting::shortTime(utcDate(c.instant), calendarIn(c.zone), Locale(c.locale)), c.text);
    }
}

TEST(DateFormattingTest, MediumDateShortTimeInTheCalendarsZoneAndLocale) {
    // Winter offsets apply on 1 March. New York is at UTC-5, so 22:45Z gives 17:45. Berlin is at
    // UTC+1, so 22:45Z is still 1 March at 23:45, while 23:45Z becomes 00:45 on 2 March.
    const FormatCase cases[] = {
        {"US English", "2025-03-01T22:45:00Z", "America/New_York", "en_US", "Mar 1, 2025, 5:45\u202FPM"},
        {"German", "2025-03-01T22:45:00Z", "America/New_York", "de_DE", "01.03.2025, 17:45"},
        {"the zone moves the day", "2025-03-01T22:45:00Z", "Europe/Berlin", "en_US", "Mar 1, 2025, 11:45\u202FPM"},
        {"past midnight", "2025-03-01T23:45:00Z", "Europe/Berlin", "en_GB", "2 Mar 2025, 00:45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateFormatting::mediumDateShortTime(utcDate(c.instant), calendarIn(c.zone), Locale(c.locale)),
                  c.text);
    }
}

TEST(DateFormattingTest, ADateThatIsNotANumberHasNoText) {
    // ICU would otherwise write whatever its fields hold.
    const Date nan{std::numeric_limits<double>::quiet_NaN()};
    // Fixed styles and skeletons are both tried, because each entry point has to give the empty
    // result.
    EXPECT_EQ(DateFormatting::shortTime(nan, calendarIn("UTC"), Locale("en_US")), "");
    EXPECT_EQ(DateFormatting::skeleton(nan, "EEEdMMM", calendarIn("UTC"), Locale("en_US")), "");
}

TEST(DateFormattingTest, ADateOutsideTheCalendarsRangeHasNoText) {
    // ICU would write the limit it clamps to, millions of years away, as if it were the date.
    for (const double seconds : {1e15, -1e15, 1e13, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(seconds);
        // 1e13 seconds is about 317,000 years, well short of the millions at which ICU clamps, so
        // relying on ICU's own limit would let this value through as text.
        EXPECT_EQ(DateFormatting::shortTime(Date{seconds}, calendarIn("UTC"), Locale("en_US")), "");
        EXPECT_EQ(DateFormatting::skeleton(Date{seconds}, "EEEdMMM", calendarIn("UTC"), Locale("en_US")), "");
    }
}

TEST(DateFormattingTest, ShortTimeAcrossTheRepeatedHour) {
    // Both 01:30s of 3 November 2024 read the same on the clock.
    const Calendar newYork = calendarIn("America/New_York");
    // Clocks go back at 06:00Z that day: 05:30Z is 1:30 at UTC-4 and 06:30Z is 1:30 at UTC-5. The
    // text carries no offset, so it cannot be turned back into one instant.
    for (const char* instant : {"2024-11-03T05:30:00Z", "2024-11-03T06:30:00Z"}) {
        SCOPED_TRACE(instant);
        EXPECT_EQ(DateFormatting::shortTime(utcDate(instant), newYork, Locale("en_US")), "1:30\u202FAM");
    }
}

TEST(DateFormattingTest, SkeletonTakesTheLocalesBestPattern) {
    const FormatCase cases[] = {
        {"US English", "2024-06-14T13:41:00Z", "America/New_York", "en_US", "Fri, Jun 14"},
        {"British English puts the day first", "2024-06-14T13:41:00Z", "America/New_York", "en_GB", "Fri, 14 Jun"},
        {"German", "2024-06-14T13:41:00Z", "America/New_York", "de_DE", "Fr., 14. Juni"},
        {"still Friday evening in New York", "2024-06-15T02:00:00Z", "America/New_York", "en_US", "Fri, Jun 14"},
        {"already Saturday in Berlin", "2024-06-15T02:00:00Z", "Europe/Berlin", "en_US", "Sat, Jun 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The skeleton names the wanted fields, not their order: short weekday, day and short
        // month. The locale's pattern settles order and punctuation, so the same letters give "Jun
        // 14" in US English and "14 Jun" in British English.
        EXPECT_EQ(DateFormatting::skeleton(utcDate(c.instant), "EEEdMMM", calendarIn(c.zone), Locale(c.locale)),
                  c.text);
    }
}

TEST(DateFormattingTest, SkeletonUsesTheGregorianCalendarWhateverTheLocalePrefers) {
    // Thai locales prefer the Buddhist era (2567); the calendar here is Gregorian.
    const Date instant = utcDate("2024-06-14T13:41:00Z");
    // This locale asks for the Buddhist calendar by keyword, the next one through its region's
    // default. Either would print 2024 + 543 = 2567 if it won.
    EXPECT_EQ(DateFormatting::skeleton(instant, "y", calendarIn("UTC"), Locale("en_TH@calendar=buddhist")), "2024");
    EXPECT_EQ(DateFormatting::skeleton(instant, "y", calendarIn("UTC"), Locale("th_TH")), "2024");
}

TEST(DateFormattingTest, WeekdaySymbolsStartOnSunday) {
    const std::vector<std::string> english = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    EXPECT_EQ(DateFormatting::weekdaySymbols(Locale("en_US")), english);
    const std::vector<std::string> englishShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    EXPECT_EQ(DateFormatting::shortWeekdaySymbols(Locale("en_US")), englishShort);
    // Sunday first even where the week starts on Monday.
    const std::vector<std::string> germanShort = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    EXPECT_EQ(DateFormatting::shortWeekdaySymbols(Locale("de_DE")), germanShort);
}

// A weekday on its own, as a day toggle labels it: a letter, or the whole name; Sunday first
// whatever the locale's first weekday.
TEST(DateFormattingTest, StandaloneWeekdaySymbolsStartOnSunday) {
    // Letters repeat (T at 2 and 4, S at 0 and 6), so a caller has to tell days apart by index,
    // never by label.
    const std::vector<std::string> letters = {"S", "M", "T", "W", "T", "F", "S"};
    EXPECT_EQ(DateFormatting::veryShortStandaloneWeekdaySymbols(Locale("en_US")), letters);
    EXPECT_EQ(DateFormatting::standaloneWeekdaySymbols(Locale("en_US")).front(), "Sunday");
    // Index 1 exposes a list that follows the German week: starting on Monday, it would hold
    // Dienstag here.
    EXPECT_EQ(DateFormatting::standaloneWeekdaySymbols(Locale("de_DE")).at(1), "Montag");
    EXPECT_EQ(DateFormatting::veryShortStandaloneWeekdaySymbols(Locale("de_DE")).at(1), "M");
}

TEST(DateFormattingTest, MonthSymbolsStartInJanuary) {
    const std::vector<std::string> english = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    EXPECT_EQ(DateFormatting::monthSymbols(Locale("en_US")), english);
    const std::vector<std::string> englishShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_EQ(DateFormatting::shortMonthSymbols(Locale("en_US")), englishShort);
    // Format context: "Juni" here, as in "14. Juni".
    EXPECT_EQ(DateFormatting::monthSymbols(Locale("de_DE")).at(5), "Juni");
    // A locale whose default calendar is not Gregorian still gets Gregorian months.
    const auto arabic = DateFormatting::monthSymbols(Locale("ar_SA"));
    // This has to be an assertion that ends the test, since front() on an empty vector is
    // undefined behaviour.
    ASSERT_EQ(arabic.size(), 12u);
    EXPECT_EQ(arabic.front(), "يناير");
}
