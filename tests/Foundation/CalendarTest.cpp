/*
 * Pins how Calendar turns instants into local fields and back, and how it steps and counts between
 * instants. The zone and locale tests come first, as those values supply the offset and the first
 * weekday a Calendar works with. Expected instants are written in UTC, so they do not pass through
 * the zone arithmetic being tested. Three themes recur: days of 23 or 25 hours, wall times that a
 * zone skips or repeats, and a limit of 4.5e12 seconds either side of the Unix epoch, beyond which
 * an instant has no calendar day.
 */
#include "Foundation/Calendar.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// In seconds, as a double to match secondsSince. Whole multiples such as 23 * 3600 = 82800 are
// exact, so EXPECT_EQ needs no tolerance.
constexpr double hour = 3600;

// Leaves nanosecond and weekday unset. date() accepts that, but components() fills both in, so a
// test that compares against its result has to set them first.
DateComponents wallTime(int year, int month, int day, int hourOfDay, int minute, int second = 0) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hourOfDay;
    c.minute = minute;
    c.second = second;
    return c;
}

}  // namespace

TEST(TimeZoneTest, KnownIdentifiersOnly) {
    // named() returns an optional, so its presence is asserted before the next line dereferences
    // it.
    ASSERT_TRUE(TimeZone::named("America/New_York"));
    EXPECT_EQ(TimeZone::named("America/New_York")->identifier(), "America/New_York");
    EXPECT_EQ(TimeZone::utc().identifier(), "UTC");
    // ICU answers these with its "Etc/Unknown" zone, which must not pass for a real one.
    for (const char* identifier : {"", "Mars/Olympus_Mons", "America/New_Yorkk", "Etc/Unknown"}) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(TimeZone::named(identifier), std::nullopt);
    }
}

TEST(TimeZoneTest, SecondsFromGMTIncludeDaylightSaving) {
    struct Case {
        const char* zone;
        const char* instant;
        int seconds;
    };
    // Offsets are in seconds and positive east of Greenwich: New York has -18000 in January and
    // -14400 in June.
    const Case cases[] = {
        {"America/New_York", "2024-01-15T12:00:00Z", -5 * 3600},
        {"America/New_York", "2024-06-15T12:00:00Z", -4 * 3600},
        {"Europe/Berlin", "2024-01-15T12:00:00Z", 3600},
        {"Europe/Berlin", "2024-06-15T12:00:00Z", 2 * 3600},
        {"UTC", "2024-06-15T12:00:00Z", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        EXPECT_EQ(TimeZone::named(c.zone)->secondsFromGMT(utcDate(c.instant)), c.seconds);
    }
}

TEST(LocaleTest, FirstWeekdayComesFromTheRegion) {
    struct Case {
        const char* locale;
        int weekday;
    };
    // Weekdays count from Sunday as 1, so 2 is Monday and 7 is Saturday. "de" names no region and
    // still has to give Monday. The loop also checks that a Calendar built from the locale takes
    // over the same day.
    const Case cases[] = {{"en_US", 1}, {"en_US_POSIX", 1}, {"de_DE", 2}, {"en_GB", 2}, {"de", 2}, {"ar_EG", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Locale(c.locale).firstWeekday(), c.weekday);
        EXPECT_EQ(Calendar(TimeZone::utc(), Locale(c.locale)).firstWeekday(), c.weekday);
    }
}

TEST(CalendarTest, StartOfDayIsLocalMidnight) {
    struct Case {
        const char* name;
        const char* zone;
        const char* date;
        const char* start;
    };
    // New York's midnight is 05:00Z in winter time and 04:00Z in summer time. On 10 March 2024 the
    // day starts before the clocks change, so 20:00Z, already in summer time, must still lead back
    // to 05:00Z. Applying the offset of the given instant to midnight would give 04:00Z, an hour
    // too early.
    const Case cases[] = {
        {"UTC", "UTC", "2024-06-14T23:59:59Z", "2024-06-14T00:00:00Z"},
        {"New York evening is still the local day", "America/New_York", "2024-06-15T03:00:00Z", "2024-06-14T04:00:00Z"},
        {"New York, day the clocks go forward", "America/New_York", "2024-03-10T20:00:00Z", "2024-03-10T05:00:00Z"},
        {"New York, day the clocks go back", "America/New_York", "2024-11-03T20:00:00Z", "2024-11-03T04:00:00Z"},
        {"Berlin", "Europe/Berlin", "2024-03-31T12:00:00Z", "2024-03-30T23:00:00Z"},
        // Clocks jumped from 00:00 to 01:00: the day begins at 01:00 (-02:00).
        {"Sao Paulo, midnight skipped", "America/Sao_Paulo", "2018-11-04T15:00:00Z", "2018-11-04T03:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendarIn(c.zone).startOfDay(utcDate(c.date)), utcDate(c.start));
    }
}

TEST(CalendarTest, AddingADayKeepsTheClockTimeAcrossDaylightSaving) {
    struct Case {
        const char* name;
        const char* zone;
        const char* from;
        double elapsedHours;
    };
    // The start is 09:41 local time in the first three cases. On 9 March that is 14:41Z (EST), and
    // 09:41 the next day is 13:41Z (EDT), so only 23 hours pass. In November the same step goes
    // from 13:41Z to 14:41Z a day later, which is 25 hours.
    const Case cases[] = {
        {"ordinary day", "America/New_York", "2024-06-14T13:41:00Z", 24},
        {"clocks go forward", "America/New_York", "2024-03-09T14:41:00Z", 23},
        {"clocks go back", "America/New_York", "2024-11-02T13:41:00Z", 25},
        {"midnight to midnight, forward", "America/New_York", "2024-03-10T05:00:00Z", 23},
        {"midnight to midnight, back", "America/New_York", "2024-11-03T04:00:00Z", 25},
        {"Berlin, forward", "Europe/Berlin", "2024-03-30T23:00:00Z", 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Calendar calendar = calendarIn(c.zone);
        const Date from = utcDate(c.from);
        const auto next = calendar.adding(CalendarComponent::day, 1, from);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->secondsSince(from), c.elapsedHours * hour);
        // Stepping back a day must undo the step exactly. That can be asked here because none of
        // these start times is skipped or repeated by its zone.
        EXPECT_EQ(calendar.adding(CalendarComponent::day, -1, *next), from);
    }
}

TEST(CalendarTest, NextMidnightOfADayWithoutMidnightIsItsFirstTime) {
    // The day before the jump starts at 00:00 -03:00; the next day starts when the clocks jump.
    const Calendar saoPaulo = calendarIn("America/Sao_Paulo");
    // This is 03:00Z on 3 November. One day later would be 00:00 on the 4th, which the clocks
    // skip, so the step has to land on 01:00 -02:00, again 03:00Z.
    const Date start = saoPaulo.startOfDay(utcDate("2018-11-03T15:00:00Z"));
    EXPECT_EQ(saoPaulo.adding(CalendarComponent::day, 1, start), utcDate("2018-11-04T03:00:00Z"));
}

TEST(CalendarTest, AddingOtherComponents) {
    const Calendar newYork = calendarIn("America/New_York");
    struct Case {
        const char* name;
        CalendarComponent component;
        int value;
        const char* from;
        const char* to;
    };
    // Hours and minutes are elapsed time, while months and years keep the local clock time. 06:30Z
    // is 01:30 EST, and one hour later is 07:30Z, shown as 03:30 EDT. A month from 09:41 EST on 14
    // February is 09:41 EDT on 14 March, so the UTC time moves from 14:41 to 13:41. A day the
    // target month lacks becomes its last one: 31 January gives 29 February 2024.
    const Case cases[] = {
        {"hours are elapsed time across the gap", CalendarComponent::hour, 1, "2024-03-10T06:30:00Z",
         "2024-03-10T07:30:00Z"},
        {"a month keeps the clock time", CalendarComponent::month, 1, "2024-02-14T14:41:00Z", "2024-03-14T13:41:00Z"},
        {"a month pins the day to the month's end", CalendarComponent::month, 1, "2024-01-31T17:00:00Z",
         "2024-02-29T17:00:00Z"},
        {"a leap day plus a year", CalendarComponent::year, 1, "2024-02-29T17:00:00Z", "2025-02-28T17:00:00Z"},
        {"minutes", CalendarComponent::minute, -90, "2024-06-14T13:41:00Z", "2024-06-14T12:11:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newYork.adding(c.component, c.value, utcDate(c.from)), utcDate(c.to));
    }
}

TEST(CalendarTest, AddingADayKeepsTheFractionOfASecond) {
    // A quarter of a second is exact in binary, so the comparison with from + 86400 can be exact
    // too.
    const Date from = utcDate("2024-06-14T13:41:00Z").adding(0.25);
    EXPECT_EQ(calendarIn("UTC").adding(CalendarComponent::day, 1, from), from.adding(86400));
}

TEST(CalendarTest, ComponentsAreReadInTheCalendarsZone) {
    // 01:41:07Z on Saturday the 15th is 21:41:07 on Friday the 14th in New York, so day and
    // weekday both differ between the two calendars below, while the month and the fraction of a
    // second agree.
    const Date instant = utcDate("2024-06-15T01:41:07Z").adding(0.25);
    DateComponents newYork = wallTime(2024, 6, 14, 21, 41, 7);
    newYork.nanosecond = 250'000'000;
    newYork.weekday = 6;  // Friday
    EXPECT_EQ(calendarIn("America/New_York").components(instant), newYork);

    const Calendar utc = calendarIn("UTC");
    EXPECT_EQ(utc.component(CalendarComponent::weekday, instant), 7);  // already Saturday
    EXPECT_EQ(utc.component(CalendarComponent::day, instant), 15);
    EXPECT_EQ(utc.component(CalendarComponent::month, instant), 6);
    EXPECT_EQ(utc.component(CalendarComponent::nanosecond, instant), 250'000'000);
}

TEST(CalendarTest, WeekOfYearFollowsTheFirstWeekday) {
    // Sunday 7 January 2024 opens week 2 when weeks start on Sunday, and ends week 1 on Monday.
    const Date sunday = utcDate("2024-01-07T12:00:00Z");
    // 1 January 2024 is a Monday. Weeks from Sunday put it in the week of 31 December to 6
    // January, so the 7th falls in week 2; weeks from Monday run from the 1st to the 7th, which is
    // all week 1.
    EXPECT_EQ(Calendar(TimeZone::utc(), 1).component(CalendarComponent::weekOfYear, sunday), 2);
    EXPECT_EQ(Calendar(TimeZone::utc(), 2).component(CalendarComponent::weekOfYear, sunday), 1);
    // A first weekday that is no day of the week leaves Sunday.
    for (const int weekday : {0, 8, -1}) {
        SCOPED_TRACE(weekday);
        EXPECT_EQ(Calendar(TimeZone::utc(), weekday).component(CalendarComponent::weekOfYear, sunday), 2);
    }
}

TEST(CalendarTest, ADateThatIsNotANumberHasNoDay) {
    // ICU would otherwise silently compute with its own "now".
    const Calendar utc = calendarIn("UTC");
    // Each method answers in the way its return type allows: an optional is empty, a plain number
    // is 0, the components are blank, and isDate is false even for a date against itself.
    // startOfDay hands the NaN back, which needs isnan because NaN never equals itself.
    const Date nan{std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(utc.components(nan), DateComponents{});
    EXPECT_EQ(utc.component(CalendarComponent::nanosecond, nan), 0);
    EXPECT_TRUE(std::isnan(utc.startOfDay(nan).secondsSinceReferenceDate));
    EXPECT_EQ(utc.timeZone().secondsFromGMT(nan), 0);
    EXPECT_EQ(utc.adding(CalendarComponent::day, 1, nan), std::nullopt);
    EXPECT_EQ(utc.daysBetweenStartsOfDay(nan, utcDate("2024-06-14T00:00:00Z")), std::nullopt);
    EXPECT_FALSE(utc.isDate(nan, nan));
}

TEST(CalendarTest, ADateOutsideTheSupportedRangeHasNoDay) {
    // ICU would clamp these to its own limits millions of years away and answer from there.
    struct Case {
        const char* name;
        Date date;
    };
    // The limit is inclusive at 4.5e12 seconds from the Unix epoch, so the nearest refused
    // instants here lie one second beyond it on either side.
    const Case cases[] = {
        {"far future", Date{1e15}},
        {"far past", Date{-1e15}},
        {"within ICU's limits, beyond exact arithmetic", Date{1e13}},
        {"just past the end", Date::fromUnix(4.5e12 + 1)},
        {"just before the start", Date::fromUnix(-4.5e12 - 1)},
        {"infinity", Date{std::numeric_limits<double>::infinity()}},
        {"minus infinity", Date{-std::numeric_limits<double>::infinity()}},
    };
    const Date ordinary = utcDate("2024-06-14T00:00:00Z");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* zone : {"UTC", "America/New_York"}) {
            SCOPED_TRACE(zone);
            const Calendar calendar = calendarIn(zone);
            // startOfDay has no way to report an absent result, so it returns the date unchanged.
            // The comparison also works for the infinities, which equal themselves.
            EXPECT_EQ(calendar.startOfDay(c.date), c.date);
            EXPECT_EQ(calendar.components(c.date), DateComponents{});
            EXPECT_EQ(calendar.component(CalendarComponent::day, c.date), 0);
            // The starting date itself has to be in range, whichever way the step goes. One
            // nanosecond or one hour back from 4.5e12 + 1 is refused although the hour would land
            // inside the range.
            for (const auto component : {CalendarComponent::day, CalendarComponent::month, CalendarComponent::hour,
                                         CalendarComponent::nanosecond}) {
                EXPECT_EQ(calendar.adding(component, 1, c.date), std::nullopt);
                EXPECT_EQ(calendar.adding(component, -1, c.date), std::nullopt);
            }
            // An unsupported date is refused as either end of the interval, so the tests place it
            // once as the end and then as the start.
            EXPECT_EQ(calendar.difference(CalendarComponent::day, ordinary, c.date), std::nullopt);
            EXPECT_EQ(calendar.difference(CalendarComponent::month, c.date, ordinary), std::nullopt);
            EXPECT_EQ(calendar.difference(CalendarComponent::hour, c.date, ordinary), std::nullopt);
            EXPECT_EQ(calendar.daysBetweenStartsOfDay(ordinary, c.date), std::nullopt);
            EXPECT_EQ(calendar.daysBetweenStartsOfDay(c.date, ordinary), std::nullopt);
            EXPECT_FALSE(calendar.isDate(c.date, c.date));
        }
    }
}

TEST(CalendarTest, TheEndsOfTheSupportedRangeStillCompute) {
    const Calendar utc = calendarIn("UTC");
    // Both limits belong to the range. Stepping one second inward works from each, and their
    // components lead back to the same instant.
    const Date last = Date::fromUnix(4.5e12), first = Date::fromUnix(-4.5e12);
    EXPECT_EQ(utc.adding(CalendarComponent::second, -1, last), last.adding(-1));
    EXPECT_EQ(utc.adding(CalendarComponent::second, 1, first), first.adding(1));
    EXPECT_EQ(utc.date(utc.components(last)), last);
    EXPECT_EQ(utc.date(utc.components(first)), first);
    // 4.5e12 / 86400 is 52,083,333.33, so the last instant lies in day 52,083,333 after the epoch
    // and the first in day -52,083,334. The difference of the two is 104,166,667, although only
    // 104,166,666.67 days elapse.
    EXPECT_EQ(utc.daysBetweenStartsOfDay(first, last), 104'166'667);
    // The day of the last instant begins before it, at 00:00 of the same date.
    const Calendar newYork = calendarIn("America/New_York");
    const Date start = newYork.startOfDay(last);
    // The last instant is 08:00 in UTC and so early morning in New York. The start of that day
    // must therefore lie strictly before it and less than a day away.
    EXPECT_LT(last.secondsSince(start), 86400);
    EXPECT_GT(last.secondsSince(start), 0);
    const DateComponents lastDay = newYork.components(last), startDay = newYork.components(start);
    // Compares the date fields alone, since the time of day differs between the two; the next
    // check then requires the start to read 00:00:00.
    EXPECT_EQ(std::tie(startDay.year, startDay.month, startDay.day),
              std::tie(lastDay.year, lastDay.month, lastDay.day));
    EXPECT_EQ(std::tie(startDay.hour, startDay.minute, startDay.second), std::make_tuple(0, 0, 0));
}

TEST(CalendarTest, AResultThatWouldLeaveTheSupportedRangeIsAbsent) {
    struct Case {
        const char* name;
        CalendarComponent component;
        int value;
        Date from;
    };
    const Date june = utcDate("2024-06-14T13:41:00Z");
    // The start is in range in these cases, and it is the result that would leave it. The range
    // reaches about 142,600 years either side of 1970, so 300,001 years overshoot it from any
    // start. The largest int in hours is about 7.7e12 seconds, also past the limit. A billion
    // nanoseconds are one whole second, which is enough to pass the end from the last instant.
    const Case cases[] = {
        {"a second past the end", CalendarComponent::second, 1, Date::fromUnix(4.5e12)},
        {"a second before the start", CalendarComponent::second, -1, Date::fromUnix(-4.5e12)},
        {"nanoseconds past the end", CalendarComponent::nanosecond, 1'000'000'000, Date::fromUnix(4.5e12)},
        {"a day past the end", CalendarComponent::day, 1, Date::fromUnix(4.5e12 - 3600)},
        {"most days", CalendarComponent::day, std::numeric_limits<int>::max(), june},
        {"most hours", CalendarComponent::hour, std::numeric_limits<int>::max(), june},
        {"most years", CalendarComponent::year, std::numeric_limits<int>::max(), june},
        {"fewest years", CalendarComponent::year, std::numeric_limits<int>::min(), june},
        {"fewest months", CalendarComponent::month, std::numeric_limits<int>::min(), june},
        {"most eras", CalendarComponent::era, std::numeric_limits<int>::max(), june},
        {"more years than the range", CalendarComponent::year, 300'001, june},
        // ICU's 32-bit year overflows here and lands on 16 May 2024.
        {"years that overflow into a plausible date", CalendarComponent::year, -2'140'178'232, june},
    };
    for (const char* zone : {"UTC", "America/New_York"}) {
        SCOPED_TRACE(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(calendarIn(zone).adding(c.component, c.value, c.from), std::nullopt);
        }
    }
}

TEST(CalendarTest, DistantYearsWithinTheRangeAreExact) {
    const Calendar newYork = calendarIn("America/New_York");
    const Date june = utcDate("2024-06-14T13:41:00Z");
    // 100,000 years are about 3.16e12 seconds, which keeps the result inside the 4.5e12 limit.
    const auto later = newYork.adding(CalendarComponent::year, 100'000, june);
    ASSERT_TRUE(later);
    DateComponents expected = wallTime(102'024, 6, 14, 9, 41);  // the zone's summer time rule still holds
    // components() reports nanosecond and weekday, which wallTime leaves unset, so both are filled
    // in before the comparison. The weekday is read from the calendar itself, so the comparison
    // really pins the other fields.
    expected.nanosecond = 0;
    expected.weekday = newYork.component(CalendarComponent::weekday, *later);
    EXPECT_EQ(newYork.components(*later), expected);
    // Steps back, finds midnight and counts the years again, so that adding, startOfDay, date and
    // difference have to agree with one another this far out.
    EXPECT_EQ(newYork.adding(CalendarComponent::year, -100'000, *later), june);
    EXPECT_EQ(newYork.startOfDay(*later), newYork.date(wallTime(102'024, 6, 14, 0, 0)));
    EXPECT_EQ(newYork.difference(CalendarComponent::year, june, *later), 100'000);
}

TEST(CalendarTest, YearsBeforeOurEraCountDownThroughZero) {
    // Astronomical years, as ISO 8601 writes them: 1 BC is year 0, so the years stay in order.
    const Calendar utc = calendarIn("UTC");
    struct Case {
        const char* instant;
        int year;
    };
    // The first two instants are one second apart and sit on either side of the change from year 0
    // to year 1. Converting the components back also shows that date() reads the year in the same
    // numbering.
    const Case cases[] = {{"0001-01-01T00:00:00Z", 1}, {"0000-12-31T23:59:59Z", 0}, {"0000-03-01T00:00:00Z", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instant);
        const Date date = utcDate(c.instant);
        EXPECT_EQ(utc.components(date).year, c.year);
        EXPECT_EQ(utc.component(CalendarComponent::year, date), c.year);
        EXPECT_EQ(utc.date(utc.components(date)), date);
    }
    // Year 0 is a leap year in the Gregorian rule, so 366 days before 14 June of year 0 is 14 June
    // of year -1. Era 0 marks the years before year 1. Two years on from there is year 1, which
    // works only if year 0 is counted in between.
    const Date yearMinusOne = utcDate("0000-06-14T00:00:00Z").adding(-366 * 86400.0);
    EXPECT_EQ(utc.components(yearMinusOne).year, -1);
    EXPECT_EQ(utc.component(CalendarComponent::era, yearMinusOne), 0);
    EXPECT_EQ(utc.adding(CalendarComponent::year, 2, yearMinusOne), utcDate("0001-06-14T00:00:00Z"));
    EXPECT_EQ(utc.difference(CalendarComponent::year, yearMinusOne, utcDate("0001-06-14T00:00:00Z")), 2);
}

TEST(CalendarTest, ZoneOffsetOfADistantDateIsOneTheZoneHas) {
    // The far past keeps the zone's first rule (New York's local mean time, -4:56:02), the far
    // future its last one.
    const TimeZone newYork = *TimeZone::named("America/New_York");
    // Unlike the calendar methods, secondsFromGMT still answers for infinite dates and dates far
    // out of range; only NaN gives a bare 0, as tested above.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double seconds : {-1e15, -infinity}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(newYork.secondsFromGMT(Date{seconds}), -(4 * 3600 + 56 * 60 + 2));
    }
    for (const double seconds : {1e15, infinity}) {
        SCOPED_TRACE(seconds);
        const int offset = newYork.secondsFromGMT(Date{seconds});
        // Which half of the year the offset belongs to is left open, so summer and winter time
        // both pass. The offset is printed on failure because the condition alone would not show
        // it.
        EXPECT_TRUE(offset == -5 * 3600 || offset == -4 * 3600) << offset;
        EXPECT_EQ(TimeZone::utc().secondsFromGMT(Date{seconds}), 0);
    }
}

TEST(CalendarTest, IsDateInSameDayAsUsesTheLocalDay) {
    const Calendar newYork = calendarIn("America/New_York");
    // The 23-hour day runs from 05:00Z to 04:00Z the next day.
    const Date dayStart = utcDate("2024-03-10T05:00:00Z");
    // 03:59:59Z is 23:59:59 EDT, the last second of the day that began at 00:00 EST. In UTC the
    // same two instants fall on the 10th and the 11th, which is why the last check expects false.
    EXPECT_TRUE(newYork.isDate(dayStart, utcDate("2024-03-11T03:59:59Z")));
    EXPECT_FALSE(newYork.isDate(dayStart, utcDate("2024-03-11T04:00:00Z")));
    EXPECT_FALSE(newYork.isDate(dayStart, utcDate("2024-03-10T04:59:59Z")));
    EXPECT_FALSE(calendarIn("UTC").isDate(dayStart, utcDate("2024-03-11T03:59:59Z")));
}

TEST(CalendarTest, DaysBetweenStartsOfDayCountsCalendarDays) {
    struct Case {
        const char* name;
        const char* zone;
        const char* from;
        const char* to;
        long long days;
    };
    // What counts is the local dates, not the time between the instants. From noon on 9 March to
    // noon on 11 March in New York is 47 hours, and whole blocks of 24 hours would give 1 instead
    // of 2. Conversely, 04:30Z to 05:30Z on 10 March is a single hour but goes from 23:30 on the
    // 9th to 00:30 on the 10th, so it counts as 1. Going backward gives a negative count.
    const Case cases[] = {
        {"an hour apart across midnight", "America/New_York", "2024-03-10T04:30:00Z", "2024-03-10T05:30:00Z", 1},
        {"23 hours apart on the same day", "America/New_York", "2024-03-10T05:00:00Z", "2024-03-11T03:59:00Z", 0},
        {"across the short day", "America/New_York", "2024-03-09T17:00:00Z", "2024-03-11T16:00:00Z", 2},
        {"across the long day", "America/New_York", "2024-11-02T16:00:00Z", "2024-11-04T17:00:00Z", 2},
        {"backward across the long day", "America/New_York", "2024-11-04T17:00:00Z", "2024-11-02T16:00:00Z", -2},
        {"late evening to next morning", "America/New_York", "2024-11-04T04:59:00Z", "2024-11-04T05:00:00Z", 1},
        {"Berlin across the change", "Europe/Berlin", "2024-03-30T22:59:00Z", "2024-03-31T22:00:00Z", 2},
        {"UTC, one second apart", "UTC", "2024-06-14T23:59:59Z", "2024-06-15T00:00:00Z", 1},
        {"UTC, a leap year", "UTC", "2024-01-01T00:00:00Z", "2025-01-01T00:00:00Z", 366},
        {"into a day that starts at 01:00", "America/Sao_Paulo", "2018-11-03T15:00:00Z", "2018-11-04T03:00:00Z", 1},
        {"out of a day that starts at 01:00", "America/Sao_Paulo", "2018-11-04T03:00:00Z", "2018-11-05T02:00:00Z", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendarIn(c.zone).daysBetweenStartsOfDay(utcDate(c.from), utcDate(c.to)), c.days);
    }
}

TEST(CalendarTest, DifferenceCountsWholeUnitsTowardZero) {
    struct Case {
        const char* name;
        CalendarComponent component;
        const char* from;
        const char* to;
        long long units;
    };
    // A day, month or year is complete once the clock time comes round again, whatever the hours
    // in between. Noon EDT on 2 November plus 24 hours is 11:00 EST, so no day has passed. Smaller
    // units are elapsed time cut off toward zero: 119 seconds are 1 minute. From 29 February 2020
    // the fourth year is complete only on 29 February 2024, so the 28th gives 3. The last count
    // exceeds even an unsigned 32-bit number, so the result type has to be wider.
    const Case cases[] = {
        {"a 23-hour calendar day is one day", CalendarComponent::day, "2024-03-09T17:00:00Z", "2024-03-10T16:00:00Z",
         1},
        {"23.5 hours, past the clock time", CalendarComponent::day, "2024-03-09T17:00:00Z", "2024-03-10T16:30:00Z", 1},
        {"24 hours are not a day before the clock returns", CalendarComponent::day, "2024-11-02T16:00:00Z",
         "2024-11-03T16:00:00Z", 0},
        {"backward, not yet a whole day", CalendarComponent::day, "2024-06-14T16:00:00Z", "2024-06-13T16:30:00Z", 0},
        {"backward, a whole day", CalendarComponent::day, "2024-06-14T16:00:00Z", "2024-06-13T16:00:00Z", -1},
        {"hours of the short day", CalendarComponent::hour, "2024-03-10T05:00:00Z", "2024-03-11T04:00:00Z", 23},
        {"minutes truncate", CalendarComponent::minute, "2024-06-14T16:00:00Z", "2024-06-14T16:01:59Z", 1},
        {"years from a leap day", CalendarComponent::year, "2020-02-29T17:00:00Z", "2024-02-28T17:00:00Z", 3},
        {"months", CalendarComponent::month, "2024-01-15T17:00:00Z", "2024-06-15T16:00:00Z", 5},
        {"seconds beyond 32 bits", CalendarComponent::second, "1901-01-01T00:00:00Z", "2039-01-01T00:00:00Z",
         4354905600},
    };
    const Calendar newYork = calendarIn("America/New_York");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newYork.difference(c.component, utcDate(c.from), utcDate(c.to)), c.units);
    }
}

TEST(CalendarTest, DateFromComponentsInTheCalendarsZone) {
    struct Case {
        const char* zone;
        const char* date;
    };
    // The same wall time, 09:41:07, is read in each zone: at four hours behind UTC it is
    // 13:41:07Z, and at two hours ahead 07:41:07Z.
    const Case cases[] = {
        {"America/New_York", "2024-06-14T13:41:07Z"},
        {"Europe/Berlin", "2024-06-14T07:41:07Z"},
        {"UTC", "2024-06-14T09:41:07Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(calendarIn(c.zone).date(wallTime(2024, 6, 14, 9, 41, 7)), utcDate(c.date));
    }
}

TEST(CalendarTest, DateFromComponentsFillsMissingFieldsWithTheirSmallest) {
    // A missing day reads as 1, and missing hours, minutes and seconds as 0. Setting only the
    // nanoseconds afterwards adds half a second to that same midnight.
    DateComponents c;
    c.year = 2024;
    c.month = 6;
    EXPECT_EQ(calendarIn("UTC").date(c), utcDate("2024-06-01T00:00:00Z"));
    c.nanosecond = 500'000'000;
    EXPECT_EQ(calendarIn("UTC").date(c), utcDate("2024-06-01T00:00:00Z").adding(0.5));
}

TEST(CalendarTest, DateFromComponentsIsProlepticGregorian) {
    // Agrees with Date's own arithmetic before 1582 as well, so no date jumps by ten days.
    EXPECT_EQ(calendarIn("UTC").date(wallTime(1500, 3, 1, 0, 0)), utcDate("1500-03-01T00:00:00Z"));
}

TEST(CalendarTest, DateFromComponentsRefusesFieldsOutOfRange) {
    struct Case {
        const char* name;
        DateComponents components;
    };
    // Nanoseconds run up to 999,999,999; a full billion is refused rather than carried into the
    // seconds.
    DateComponents badNanosecond = wallTime(2024, 6, 14, 9, 41);
    badNanosecond.nanosecond = 1'000'000'000;
    // clang-format off
    const Case cases[] = {
        {"month 13", wallTime(2024, 13, 1, 0, 0)},
        {"month 0", wallTime(2024, 0, 1, 0, 0)},
        {"31 April", wallTime(2024, 4, 31, 0, 0)},
        {"29 February in a common year", wallTime(2023, 2, 29, 0, 0)},
        {"hour 24", wallTime(2024, 6, 14, 24, 0)},
        {"hour 25", wallTime(2024, 6, 14, 25, 0)},
        {"minute 60", wallTime(2024, 6, 14, 9, 60)},
        {"negative second", wallTime(2024, 6, 14, 9, 41, -1)},
        {"a whole second of nanoseconds", badNanosecond},
    };
    // clang-format on
    const Calendar newYork = calendarIn("America/New_York");
    // Fields out of range are refused, not rolled over: 31 April must not become 1 May. The second
    // call shows that the policies do not soften this, since they choose among times a zone skips
    // or repeats and do not repair a field that is wrong in every zone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newYork.date(c.components), std::nullopt);
        EXPECT_EQ(newYork.date(c.components, RepeatedTimePolicy::last, SkippedTimePolicy::nextTime), std::nullopt);
    }
}

TEST(CalendarTest, SkippedWallTimeFollowsThePolicy) {
    // New York, 10 March 2024: the clocks jump from 02:00 EST to 03:00 EDT (07:00Z).
    struct Case {
        const char* name;
        SkippedTimePolicy policy;
        std::optional<Date> date;
    };
    // 02:30 does not exist on this day. Read with the offset from before the jump, it is 07:30Z,
    // shown as 03:30 EDT; read with the offset from after it, it is 06:30Z, shown as 01:30 EST.
    // Next time ignores the 30 minutes and gives the instant of the jump itself.
    const Case cases[] = {
        {"next valid moves forward by the gap", SkippedTimePolicy::nextValid, utcDate("2024-03-10T07:30:00Z")},
        {"next time is the end of the gap", SkippedTimePolicy::nextTime, utcDate("2024-03-10T07:00:00Z")},
        {"previous valid moves back by the gap", SkippedTimePolicy::previousValid, utcDate("2024-03-10T06:30:00Z")},
        {"fail", SkippedTimePolicy::fail, std::nullopt},
    };
    const Calendar newYork = calendarIn("America/New_York");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newYork.date(wallTime(2024, 3, 10, 2, 30), RepeatedTimePolicy::first, c.policy), c.date);
    }
    // Times outside the gap are the same under every policy, failing included.
    EXPECT_EQ(newYork.date(wallTime(2024, 3, 10, 3, 30), RepeatedTimePolicy::first, SkippedTimePolicy::fail),
              utcDate("2024-03-10T07:30:00Z"));
    EXPECT_EQ(newYork.date(wallTime(2024, 3, 10, 1, 59), RepeatedTimePolicy::first, SkippedTimePolicy::fail),
              utcDate("2024-03-10T06:59:00Z"));
}

TEST(CalendarTest, RepeatedWallTimeFollowsThePolicy) {
    // New York, 3 November 2024: 01:00-02:00 happens in EDT (05:00Z) and again in EST (06:00Z).
    const Calendar newYork = calendarIn("America/New_York");
    // The two readings of 01:30 differ only in their offset, four hours behind UTC and then five,
    // so they lie exactly one elapsed hour apart.
    const auto first = newYork.date(wallTime(2024, 11, 3, 1, 30), RepeatedTimePolicy::first);
    const auto last = newYork.date(wallTime(2024, 11, 3, 1, 30), RepeatedTimePolicy::last);
    EXPECT_EQ(first, utcDate("2024-11-03T05:30:00Z"));
    EXPECT_EQ(last, utcDate("2024-11-03T06:30:00Z"));
    // Both optionals are dereferenced or compared below, so the test stops here if either is
    // empty.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->secondsSince(*first), hour);
    // A repeated time is not skipped, so failing on skipped times does not refuse it.
    EXPECT_EQ(newYork.date(wallTime(2024, 11, 3, 1, 30), RepeatedTimePolicy::last, SkippedTimePolicy::fail), last);
}

TEST(CalendarTest, DateBySettingTimeKeepsTheDayInTheCalendarsZone) {
    const Calendar newYork = calendarIn("America/New_York");
    // 23:00Z on 9 March is still 18:00 on 9 March in New York; 02:30 on the 10th is skipped.
    const Date lateOnTheNinth = utcDate("2024-03-09T23:00:00Z");
    const Date onTheTenth = utcDate("2024-03-10T12:00:00Z");
    struct Case {
        const char* name;
        int hour;
        int minute;
        int second;
        Date day;
        SkippedTimePolicy skipped;
        std::optional<Date> date;
    };
    // The day argument supplies only the local date. 08:15 on the ninth comes out as 13:15Z,
    // earlier than the 23:00Z passed in, so the method does not look for the next 08:15. 23:59:30
    // EST falls on the 10th in UTC but is still the ninth in New York. An invalid time or an
    // unreadable day gives no date, whatever the policy would do with a skipped time.
    const Case cases[] = {
        {"the local day, not the UTC one", 8, 15, 0, lateOnTheNinth, SkippedTimePolicy::nextValid,
         utcDate("2024-03-09T13:15:00Z")},
        {"seconds are set too", 23, 59, 30, lateOnTheNinth, SkippedTimePolicy::nextValid,
         utcDate("2024-03-10T04:59:30Z")},
        {"a skipped time under next valid", 2, 30, 0, onTheTenth, SkippedTimePolicy::nextValid,
         utcDate("2024-03-10T07:30:00Z")},
        {"a skipped time under next time", 2, 30, 0, onTheTenth, SkippedTimePolicy::nextTime,
         utcDate("2024-03-10T07:00:00Z")},
        {"a skipped time under fail", 2, 30, 0, onTheTenth, SkippedTimePolicy::fail, std::nullopt},
        {"hour 24 is no time of day", 24, 0, 0, onTheTenth, SkippedTimePolicy::nextValid, std::nullopt},
        {"minute 60 is no time of day", 9, 60, 0, onTheTenth, SkippedTimePolicy::nextValid, std::nullopt},
        {"a day the calendar cannot read", 9, 0, 0, Date{std::nan("")}, SkippedTimePolicy::nextValid, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newYork.dateBySettingTime(c.hour, c.minute, c.second, c.day, RepeatedTimePolicy::first, c.skipped),
                  c.date);
    }
}

TEST(CalendarTest, ComponentsRoundTripThroughDate) {
    struct Case {
        const char* instant;
        RepeatedTimePolicy repeated;
    };
    // Components carry no offset, so 00:30Z and 01:30Z on 27 October both read as 02:30 in Berlin,
    // and the policy has to say which one is meant. The two instants in March are a second apart
    // across the spring change, 01:59:59 and 03:00:00 local time, and need no such choice.
    const Case cases[] = {
        {"2001-01-01T00:00:00Z", RepeatedTimePolicy::first},
        {"2024-03-31T00:59:59Z", RepeatedTimePolicy::first},
        {"2024-03-31T01:00:00Z", RepeatedTimePolicy::first},
        // 02:30 in Berlin happens twice on 27 October 2024: first in summer time, then in winter time.
        {"2024-10-27T00:30:00Z", RepeatedTimePolicy::first},
        {"2024-10-27T01:30:00Z", RepeatedTimePolicy::last},
        {"2030-12-31T23:59:59Z", RepeatedTimePolicy::first},
    };
    const Calendar berlin = calendarIn("Europe/Berlin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instant);
        const Date date = utcDate(c.instant);
        EXPECT_EQ(berlin.date(berlin.components(date), c.repeated), date);
    }
}
