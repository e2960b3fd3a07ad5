#include "BeamwispKit/Sessions/UntilTime.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

struct NextCase {
    const char* name;
    int hour;
    int minute;
    const char* after;
    const char* result;
};

}  // namespace

TEST(UntilTimeTest, NextHourAndMinuteIsStrictlyLater) {
    const Calendar newYork = calendarIn("America/New_York");
    const NextCase cases[] = {
        {"later today", 9, 0, "2024-06-14T12:59:30Z", "2024-06-14T13:00:00Z"},
        {"exactly now is tomorrow", 9, 0, "2024-06-14T13:00:00Z", "2024-06-15T13:00:00Z"},
        {"midnight is tomorrow", 0, 0, "2024-06-14T13:00:00Z", "2024-06-15T04:00:00Z"},
        {"the day's day is the calendar's, not UTC's", 23, 30, "2024-06-15T02:00:00Z", "2024-06-15T03:30:00Z"},
        // Calendar days across the daylight-saving changes keep the clock time.
        {"the evening before spring forward", 9, 0, "2024-03-10T04:00:00Z", "2024-03-10T13:00:00Z"},
        {"a calendar day on across spring forward", 9, 0, "2024-03-09T15:00:00Z", "2024-03-10T13:00:00Z"},
        {"a calendar day on across fall back", 9, 0, "2024-11-02T14:00:00Z", "2024-11-03T14:00:00Z"},
        {"a day after the repeated hour", 1, 30, "2024-11-03T05:30:00Z", "2024-11-04T06:30:00Z"},
        // A skipped wall time moves forward by the length of the gap: 02:30 becomes 03:30.
        {"the skipped hour", 2, 30, "2024-03-10T05:00:00Z", "2024-03-10T07:30:00Z"},
        // A repeated wall time is its first occurrence.
        {"the repeated hour", 1, 30, "2024-11-03T04:00:00Z", "2024-11-03T05:30:00Z"},
        {"the repeated hour, asked in its second run", 1, 30, "2024-11-03T06:45:00Z", "2024-11-04T06:30:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UntilTime::next(c.hour, c.minute, utcDate(c.after), newYork), utcDate(c.result));
    }
    const Date halfSecondPast = utcDate("2024-06-14T13:00:00Z").adding(0.5);
    EXPECT_EQ(UntilTime::next(9, 0, halfSecondPast, newYork), utcDate("2024-06-15T13:00:00Z"));
}

TEST(UntilTimeTest, NextMatchingDateUsesTheClockTimeItShows) {
    const Calendar berlin = calendarIn("Europe/Berlin");
    // 09:15:42 in a Berlin winter: summer's 09:15 is another UTC hour, and the seconds go.
    const Date matching = utcDate("2020-01-01T08:15:42Z");
    EXPECT_EQ(UntilTime::next(matching, utcDate("2024-06-14T06:00:00Z"), berlin), utcDate("2024-06-14T07:15:00Z"));
    EXPECT_EQ(UntilTime::next(matching, utcDate("2024-06-14T07:15:00Z"), berlin), utcDate("2024-06-15T07:15:00Z"));
    // The same instant shows 17:15 in Tokyo.
    EXPECT_EQ(UntilTime::next(matching, utcDate("2024-06-14T06:00:00Z"), calendarIn("Asia/Tokyo")),
              utcDate("2024-06-14T08:15:00Z"));
}

TEST(UntilTimeTest, AClockTimeSkippedTodayIsTheRealOneTomorrow) {
    // São Paulo's clocks went from 00:00 to 01:00 on 4 November 2018 (-03 to -02).
    const Calendar saoPaulo = calendarIn("America/Sao_Paulo");
    const NextCase cases[] = {
        {"tonight's skipped midnight is the first valid time", 0, 0, "2018-11-03T20:00:00Z", "2018-11-04T03:00:00Z"},
        {"a skipped half hour moves forward by the gap", 0, 30, "2018-11-03T20:00:00Z", "2018-11-04T03:30:00Z"},
        {"the evening across the gap", 17, 0, "2018-11-03T20:00:00Z", "2018-11-04T19:00:00Z"},
        // Today's 00:30 did not exist; tomorrow's does, and a day added to 01:30 would miss it by an hour.
        {"asked after the gap", 0, 30, "2018-11-04T12:00:00Z", "2018-11-05T02:30:00Z"},
        {"midnight asked after the gap", 0, 0, "2018-11-04T12:00:00Z", "2018-11-05T02:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UntilTime::next(c.hour, c.minute, utcDate(c.after), saoPaulo), utcDate(c.result));
    }
}

TEST(UntilTimeTest, ADateTheCalendarCannotReadFallsBackToADayLater) {
    // Without this, the missing year of an unreadable date became year 1 and the result leapt back two millennia.
    const Date farAway{1e15};
    EXPECT_EQ(UntilTime::next(9, 0, farAway, calendarIn("America/New_York")), farAway.adding(86400));
}
