/*
 * Weekly time windows are checked for the moments they contain, their next opening or closing
 * time, their text in several locales and their JSON form. A window is a set of weekdays, numbered
 * from 1 for Sunday, with a start and an end in minutes after midnight; equal minutes mean the
 * whole day, and an end before the start runs into the next morning. There are two ways to make
 * one: the constructor drops impossible days and clamps the minutes, while stored() keeps the
 * values as given, and so the other methods must cope with values outside the week or the day.
 * Zones and locales are passed in, so results do not hang on the machine's settings.
 */
#include "BeamwispKit/Automation/ScheduleWindow.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"
#include "support/Strings.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::kNarrowSpace;
using beamwisp::test::utcDate;

namespace {

// Saturday only, 22:00 to 02:00 the next morning.
const ScheduleWindow kSaturdayNight({7}, 22 * 60, 2 * 60);
// Friday only, 22:00 to 06:00.
const ScheduleWindow kFridayNight({6}, 22 * 60, 6 * 60);
// Weekdays, the whole day.
const ScheduleWindow kWeekdaysAllDay(ScheduleWindow::weekdaysOnly(), 0, 0);

Calendar mondayFirst(const char* zone) {
    Calendar calendar = calendarIn(zone);
    // Weekday 2 is Monday. This moves the start of the calendar's week but must not renumber the
    // days, so a window for day 2 still means Monday.
    calendar.setFirstWeekday(2);
    return calendar;
}

struct WindowContainsCase {
    const char* name;
    ScheduleWindow window;
    Calendar calendar;
    Date date;
    bool contained;
};

}  // namespace

TEST(ScheduleWindowTest, ContainsAMomentOfItsDaysAndTimes) {
    const Calendar utc = calendarIn("UTC");
    // 2024-06-10 is a Monday, 2024-06-15 a Saturday.
    const WindowContainsCase cases[] = {
        {"office hours open at 09:00", ScheduleWindow::officeHours(), utc, utcDate("2024-06-10T09:00:00Z"), true},
        {"office hours just before the opening", ScheduleWindow::officeHours(), utc, utcDate("2024-06-10T08:59:59Z"),
         false},
        {"office hours at 17:59", ScheduleWindow::officeHours(), utc, utcDate("2024-06-10T17:59:00Z"), true},
        {"office hours closed at 18:00", ScheduleWindow::officeHours(), utc, utcDate("2024-06-10T18:00:00Z"), false},
        {"office hours on a Saturday", ScheduleWindow::officeHours(), utc, utcDate("2024-06-15T10:00:00Z"), false},
        // 03:00 in London is noon in Tokyo: the calendar's zone says what time it is.
        {"the calendar's zone, not UTC", ScheduleWindow::officeHours(), calendarIn("Asia/Tokyo"),
         utcDate("2024-06-10T03:00:00Z"), true},
        {"all day from midnight", kWeekdaysAllDay, utc, utcDate("2024-06-10T00:00:00Z"), true},
        {"all day to the last minute", kWeekdaysAllDay, utc, utcDate("2024-06-10T23:59:59Z"), true},
        {"all day, but not on a Saturday", kWeekdaysAllDay, utc, utcDate("2024-06-15T12:00:00Z"), false},
        {"overnight: the evening it opens", kSaturdayNight, utc, utcDate("2024-06-15T23:00:00Z"), true},
        // The morning part belongs to the day the window opened: Sunday's previous day is Saturday.
        {"overnight: the next morning", kSaturdayNight, utc, utcDate("2024-06-16T01:00:00Z"), true},
        {"overnight: closed at its end", kSaturdayNight, utc, utcDate("2024-06-16T02:00:00Z"), false},
        {"overnight: the opening day's own morning", kSaturdayNight, utc, utcDate("2024-06-15T01:00:00Z"), false},
        {"overnight: the next evening", kSaturdayNight, utc, utcDate("2024-06-16T22:30:00Z"), false},
        {"Friday night holds Saturday 05:59", kFridayNight, utc, utcDate("2024-06-15T05:59:00Z"), true},
        {"Friday night does not hold Friday 05:59", kFridayNight, utc, utcDate("2024-06-14T05:59:00Z"), false},
        // Numbering stays 1 = Sunday whatever day the calendar's week starts on.
        {"Monday-first calendar, Monday window", ScheduleWindow({2}, 0, 0), mondayFirst("UTC"),
         utcDate("2024-06-10T12:00:00Z"), true},
        {"Monday-first calendar, Sunday window", ScheduleWindow({1}, 0, 0), mondayFirst("UTC"),
         utcDate("2024-06-16T12:00:00Z"), true},
        {"stored days outside the week never match", ScheduleWindow::stored({0, 8}, 0, 0), utc,
         utcDate("2024-06-10T12:00:00Z"), false},
        {"stored minutes outside the day compare as they are", ScheduleWindow::stored({2}, -5, 2000), utc,
         utcDate("2024-06-10T00:00:00Z"), true},
        {"a date the calendar cannot read", ScheduleWindow(ScheduleWindow::everyDay(), 0, 0), utc, Date{1e15}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window.contains(c.date, c.calendar), c.contained);
    }
}

namespace {

// The after time itself is excluded, and an empty boundary means that none is expected.
struct BoundaryCase {
    const char* name;
    ScheduleWindow window;
    const char* after;
    std::optional<const char*> boundary;
};

}  // namespace

TEST(ScheduleWindowTest, NextBoundaryIsTheNextOpeningOrClosingTime) {
    // Expected times are in UTC, so the offset shows in them: office hours run from 13:00 to 22:00
    // in summer (UTC-4), and 01:30 is 06:30 in winter (UTC-5) but 05:30 in summer.
    const Calendar newYork = calendarIn("America/New_York");
    const ScheduleWindow everyDay230(ScheduleWindow::everyDay(), 2 * 60 + 30, 10 * 60);
    const ScheduleWindow everyDay130(ScheduleWindow::everyDay(), 60 + 30, 10 * 60);
    // The weekdays matter only in that an empty set gives no boundary; otherwise the start and end
    // minutes come round daily, even on days the window stays shut. A boundary is thus a moment
    // when the answer of contains may change, not a promise that it does. Days are counted by the
    // calendar, not as 24 hours: 24 hours after Saturday 09:00 EST would be Sunday 10:00 EDT, or
    // 14:00 in UTC, while the expected opening is at 13:00.
    const BoundaryCase cases[] = {
        // Friday 2024-06-14, New York is UTC-4 in summer.
        {"closing later the same day", ScheduleWindow::officeHours(), "2024-06-14T21:59:30Z", "2024-06-14T22:00:00Z"},
        // Strictly after: at 18:00 itself the next boundary is the next morning, a Saturday.
        {"at a boundary, the next one", ScheduleWindow::officeHours(), "2024-06-14T22:00:00Z", "2024-06-15T13:00:00Z"},
        {"an all-day window turns at midnight", kWeekdaysAllDay, "2024-06-14T15:00:00Z", "2024-06-15T04:00:00Z"},
        {"no weekdays, no boundary", ScheduleWindow({}, 540, 1080), "2024-06-14T15:00:00Z", std::nullopt},
        {"stored days outside the week still turn", ScheduleWindow::stored({0, 8}, 540, 1080), "2024-06-14T15:00:00Z",
         "2024-06-14T22:00:00Z"},
        {"minutes outside the day never come round", ScheduleWindow::stored({2}, 2000, -5), "2024-06-14T15:00:00Z",
         std::nullopt},
        // 24:00 is no time of the day: not the next midnight either.
        {"minute 1440 never comes round", ScheduleWindow::stored({1, 2, 3, 4, 5, 6, 7}, 1440, 1440),
         "2024-06-14T15:00:00Z", std::nullopt},
        // 2024-03-10: the clocks go from 02:00 EST to 03:00 EDT; 02:30 moves to the first time after the gap.
        {"a skipped opening moves to the end of the gap", everyDay230, "2024-03-10T06:00:00Z", "2024-03-10T07:00:00Z"},
        {"a calendar day on across spring forward", ScheduleWindow::officeHours(), "2024-03-09T23:30:00Z",
         "2024-03-10T13:00:00Z"},
        {"the wall time is kept on the short day", everyDay130, "2024-03-09T16:00:00Z", "2024-03-10T06:30:00Z"},
        {"after the short day's boundaries", everyDay130, "2024-03-10T14:00:00Z", "2024-03-11T05:30:00Z"},
        // 2024-11-03: 01:00 to 02:00 runs twice; the first 01:30 (EDT) is the boundary.
        {"a repeated time is its first run", everyDay130, "2024-11-03T04:00:00Z", "2024-11-03T05:30:00Z"},
        {"the second run of a repeated time is no boundary", everyDay130, "2024-11-03T05:45:00Z",
         "2024-11-03T15:00:00Z"},
        {"a calendar day on across fall back", everyDay130, "2024-11-02T16:00:00Z", "2024-11-03T05:30:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Date> expected = c.boundary ? std::optional(utcDate(*c.boundary)) : std::nullopt;
        // The window is asked in New York time, whereas both moments in the table are absolute, so
        // a mistake in the offset shows as a wrong date.
        EXPECT_EQ(c.window.nextBoundary(utcDate(c.after), newYork), expected);
    }
}

TEST(ScheduleWindowTest, TheInitializerKeepsTheWeekAndClampsTheMinutes) {
    // Days 0 and 8 lie outside 1 to 7 and are dropped; the minutes -5 and 2000 move to the nearest
    // ends of the day, 0 and 1439.
    const ScheduleWindow window({0, 1, 8}, -5, 2000);
    EXPECT_EQ(window.weekdays, ScheduleWindow::Weekdays{1});
    EXPECT_EQ(window.start, 0);
    EXPECT_EQ(window.end, 1439);
    EXPECT_EQ(ScheduleWindow::clampMinute(1440), 1439);
    EXPECT_EQ(ScheduleWindow::clampMinute(-1), 0);
    EXPECT_EQ(ScheduleWindow::clampMinute(720), 720);
    // Stored values stay as they were.
    const ScheduleWindow stored = ScheduleWindow::stored({0, 1, 8}, -5, 2000);
    // The same input as above, kept whole. Code that handles stored windows therefore can't rely
    // on days within the week or minutes within the day.
    EXPECT_EQ(stored.weekdays, (ScheduleWindow::Weekdays{0, 1, 8}));
    EXPECT_EQ(stored.start, -5);
    EXPECT_EQ(stored.end, 2000);
}

TEST(ScheduleWindowTest, PresetsAndOvernight) {
    EXPECT_EQ(ScheduleWindow::everyDay(), (ScheduleWindow::Weekdays{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ScheduleWindow::weekdaysOnly(), (ScheduleWindow::Weekdays{2, 3, 4, 5, 6}));
    EXPECT_EQ(ScheduleWindow::officeHours(), ScheduleWindow(ScheduleWindow::weekdaysOnly(), 540, 1080));
    // Overnight means that the end is smaller than the start, here 120 against 1320. With 0 and 0
    // the two are equal, which is the whole day and not a night.
    EXPECT_TRUE(kSaturdayNight.isOvernight());
    EXPECT_FALSE(ScheduleWindow::officeHours().isOvernight());
    EXPECT_FALSE(kWeekdaysAllDay.isOvernight());
}

namespace {

struct WindowTextCase {
    const char* name;
    ScheduleWindow window;
    Calendar calendar;
    const char* locale;
    std::string summary;
};

}  // namespace

TEST(ScheduleWindowTest, SummaryNamesTheDaysAndTheTimes) {
    const Calendar utc = calendarIn("UTC");
    // The US text has a narrow space before AM and PM and an en dash between the times; ordinary
    // spaces or a hyphen would make the comparison fail.
    const std::string nineToSix = std::string("9:00") + kNarrowSpace + "AM\u20136:00" + kNarrowSpace + "PM";
    // The days get a collective name for the full week, for Monday to Friday and for Saturday with
    // Sunday; other sets are listed by short name. Equal minutes read as all day whatever their
    // value, as 300 and 300 show. The locale decides the clock format and the day names, the
    // calendar only the order of the days. The words between them, such as Weekdays and all day,
    // stay English in all these cases.
    const WindowTextCase cases[] = {
        {"office hours in US English", ScheduleWindow::officeHours(), utc, "en_US", "Weekdays " + nineToSix},
        {"office hours in British English", ScheduleWindow::officeHours(), utc, "en_GB", "Weekdays 09:00\u201318:00"},
        {"every day, all day", ScheduleWindow(ScheduleWindow::everyDay(), 300, 300), utc, "en_US", "Every day all day"},
        {"weekends overnight", ScheduleWindow({1, 7}, 1320, 120), utc, "en_GB", "Weekends 22:00\u201302:00"},
        {"no days", ScheduleWindow({}, 0, 0), utc, "en_US", "No days all day"},
        {"other days in the week's order", ScheduleWindow({4, 2}, 0, 0), utc, "en_US", "Mon, Wed all day"},
        // The calendar's first weekday orders the days, not the locale's.
        {"Monday first puts Sunday last", ScheduleWindow({1, 2}, 0, 0), mondayFirst("UTC"), "en_US",
         "Mon, Sun all day"},
        {"Sunday first in a Monday-first locale", ScheduleWindow({1, 2}, 0, 0), utc, "en_GB", "Sun, Mon all day"},
        {"the locale's short names", ScheduleWindow({2, 4}, 0, 0), utc, "de_DE", "Mo., Mi. all day"},
        // Stored days outside the week have no names, so the days text is empty.
        {"stored days outside the week", ScheduleWindow::stored({0, 8}, 0, 0), utc, "en_US", " all day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window.summary(c.calendar, Locale(c.locale)), c.summary);
    }
}

TEST(ScheduleWindowTest, ClockTextDoesNotDependOnToday) {
    const Locale english("en_US");
    // Minute 540 is nine hours after midnight. The calendar supplies the zone and the locale the
    // format, so the same minute reads as 9:00 AM here and would read as 09:00 in British English.
    EXPECT_EQ(ScheduleWindow::clock(540, calendarIn("UTC"), english), std::string("9:00") + kNarrowSpace + "AM");
    EXPECT_EQ(ScheduleWindow::clock(0, calendarIn("UTC"), english), std::string("12:00") + kNarrowSpace + "AM");
    EXPECT_EQ(ScheduleWindow::clock(1439, calendarIn("America/New_York"), Locale("en_GB")), "23:59");
    // A zone far from UTC reads the same minute: the reference day is taken in the calendar.
    EXPECT_EQ(ScheduleWindow::clock(615, calendarIn("Pacific/Kiritimati"), Locale("en_GB")), "10:15");
    // A minute the calendar cannot put on a day reads as the day's start.
    EXPECT_EQ(ScheduleWindow::clock(-5, calendarIn("UTC"), Locale("en_GB")), "00:00");
    // One past the last minute of the day, 1439. It reads as 00:00, not as 24:00 or 23:59.
    EXPECT_EQ(ScheduleWindow::clock(1440, calendarIn("UTC"), Locale("en_GB")), "00:00");
}

TEST(ScheduleWindowTest, EqualityAndHashTreatTheWeekdaysAsASet) {
    const ScheduleWindow a({2, 4}, 60, 120);
    // The order is reversed and day 2 is given twice; as a set this is still Monday and Wednesday,
    // so it must equal the window above and share its hash.
    const ScheduleWindow b({4, 2, 2}, 60, 120);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<ScheduleWindow>{}(a), std::hash<ScheduleWindow>{}(b));
    // From here on, one part differs at a time: the start, the end, then the weekdays.
    EXPECT_NE(a, ScheduleWindow({2, 4}, 61, 120));
    EXPECT_NE(a, ScheduleWindow({2, 4}, 60, 121));
    EXPECT_NE(a, ScheduleWindow({2}, 60, 120));
}

TEST(ScheduleWindowTest, JSONKeepsStoredValuesAndMergesRepeatedDays) {
    // These values show that reading does not go through the clamping constructor, which would
    // turn them into day 3 with the minutes 0 and 1439, and the round trip would no longer give an
    // equal window.
    const ScheduleWindow stored = ScheduleWindow::stored({0, 3, 9}, -5, 2000);
    EXPECT_EQ(ScheduleWindow::fromJSON(stored.toJSON()), stored);
    // The weekdays are written in ascending order, which makes the text the same for equal
    // windows.
    EXPECT_EQ(JSONCoding::write(ScheduleWindow::officeHours().toJSON(), {.sortedKeys = true}),
              R"({"end":1080,"start":540,"weekdays":[2,3,4,5,6]})");
    // The repeated 6 is merged and the unknown key is ignored, but -1 and 1500 are kept as they
    // are.
    const ScheduleWindow read =
        ScheduleWindow::fromJSON(JSONCoding::read(R"({"weekdays":[6,2,6],"start":-1,"end":1500,"other":1})"));
    EXPECT_EQ(read, ScheduleWindow::stored({2, 6}, -1, 1500));
}

TEST(ScheduleWindowTest, JSONNeedsEveryKeyWithWholeNumbers) {
    // The first three records lack one key each. The others hold a day as text, a day with a
    // fraction, a single number in place of the list, a null start, and an array where an object
    // belongs. None of these may be replaced by a default.
    const char* unreadable[] = {
        R"({"start":1,"end":2})",
        R"({"weekdays":[1],"end":2})",
        R"({"weekdays":[1],"start":1})",
        R"({"weekdays":["1"],"start":1,"end":2})",
        R"({"weekdays":[1.5],"start":1,"end":2})",
        R"({"weekdays":1,"start":1,"end":2})",
        R"({"weekdays":[1],"start":null,"end":2})",
        R"([1,2,3])",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // Each text is well-formed JSON, so what gets refused is its shape as a window and not its
        // syntax.
        test::expectThrows<JSONDecodingError>([&] { ScheduleWindow::fromJSON(JSONCoding::read(text)); });
    }
}
