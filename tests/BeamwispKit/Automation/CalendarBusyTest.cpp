/*
 * Checks which calendar events make the user busy at a moment, and when that answer may next
 * change. Both questions are put to the same intervals and date, so that a kind of event ignored
 * by one is also ignored by the other. An interval includes its start and excludes its end.
 */
#include "BeamwispKit/Automation/CalendarBusy.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::utcDate;
using beamwisp::test::utcJune14;

namespace {

// The two flags mark an all-day event and one shown as free, in that order; either one keeps an
// event from counting.
const CalendarInterval kMeeting{utcJune14("10:00:00"), utcJune14("11:00:00"), false, false};

struct CalendarCase {
    const char* name;
    std::vector<CalendarInterval> intervals;
    Date date;
    bool inEvent;
    std::optional<Date> next;
};

}  // namespace

TEST(CalendarBusyTest, OnlyBusyEventsCountAndTheEndIsOutside) {
    const CalendarInterval allDay{utcJune14("00:00:00"), utcJune14("23:59:00"), true, false};
    const CalendarInterval free{utcJune14("09:30:00"), utcJune14("12:00:00"), false, true};
    const CalendarInterval empty{utcJune14("09:40:00"), utcJune14("09:40:00"), false, false};
    // At 09:45 the start of this one still lies ahead, as do the ends of the all-day and free
    // events, so an empty next boundary proves that all three are left out.
    const CalendarInterval backwards{utcJune14("09:50:00"), utcJune14("09:45:00"), false, false};
    const CalendarInterval later{utcJune14("10:30:00"), utcJune14("12:00:00"), false, false};
    // A boundary must lie strictly after the date: at 10:00 the answer is the end, 11:00, not the
    // start just reached. With two overlapping meetings at 10:15, the start of the later one at
    // 10:30 comes before the end of the first at 11:00, whatever the order of the list.
    const CalendarCase cases[] = {
        {"before the meeting", {kMeeting}, utcJune14("09:00:00"), false, utcJune14("10:00:00")},
        {"at its start", {kMeeting}, utcJune14("10:00:00"), true, utcJune14("11:00:00")},
        {"at its end", {kMeeting}, utcJune14("11:00:00"), false, std::nullopt},
        {"events that never count", {allDay, free, empty, backwards}, utcJune14("09:45:00"), false, std::nullopt},
        {"the earliest boundary of several",
         {later, kMeeting, free},
         utcJune14("10:15:00"),
         true,
         utcJune14("10:30:00")},
        {"no events", {}, utcJune14("10:15:00"), false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarBusy::inEvent(c.intervals, c.date), c.inEvent);
        EXPECT_EQ(CalendarBusy::nextBoundary(c.intervals, c.date), c.next);
    }
}

TEST(CalendarBusyTest, IntervalsCompareByValue) {
    const CalendarInterval same{utcJune14("10:00:00"), utcJune14("11:00:00"), false, false};
    EXPECT_EQ(kMeeting, same);
    EXPECT_EQ(std::hash<CalendarInterval>{}(kMeeting), std::hash<CalendarInterval>{}(same));
    // This and the next two differ from the meeting in a single field, so leaving a field out of
    // the comparison fails here.
    EXPECT_NE(kMeeting, (CalendarInterval{utcJune14("10:00:00"), utcJune14("11:00:00"), false, true}));
    EXPECT_NE(kMeeting, (CalendarInterval{utcJune14("10:00:00"), utcJune14("11:00:00"), true, false}));
    EXPECT_NE(kMeeting, (CalendarInterval{utcJune14("10:00:00"), utcJune14("11:00:01"), false, false}));
}
