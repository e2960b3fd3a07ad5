#include "BeamwispKit/Automation/CalendarBusy.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

Date at(const char* time) { return utcDate(std::string("2024-06-14T") + time + "Z"); }

const CalendarInterval kMeeting{at("10:00:00"), at("11:00:00"), false, false};

struct CalendarCase {
    const char* name;
    std::vector<CalendarInterval> intervals;
    Date date;
    bool inEvent;
    std::optional<Date> next;
};

}  // namespace

TEST(CalendarBusyTest, OnlyBusyEventsCountAndTheEndIsOutside) {
    const CalendarInterval allDay{at("00:00:00"), at("23:59:00"), true, false};
    const CalendarInterval free{at("09:30:00"), at("12:00:00"), false, true};
    const CalendarInterval empty{at("09:40:00"), at("09:40:00"), false, false};
    const CalendarInterval backwards{at("09:50:00"), at("09:45:00"), false, false};
    const CalendarInterval later{at("10:30:00"), at("12:00:00"), false, false};
    const CalendarCase cases[] = {
        {"before the meeting", {kMeeting}, at("09:00:00"), false, at("10:00:00")},
        {"at its start", {kMeeting}, at("10:00:00"), true, at("11:00:00")},
        {"at its end", {kMeeting}, at("11:00:00"), false, std::nullopt},
        {"events that never count", {allDay, free, empty, backwards}, at("09:45:00"), false, std::nullopt},
        {"the earliest boundary of several", {later, kMeeting, free}, at("10:15:00"), true, at("10:30:00")},
        {"no events", {}, at("10:15:00"), false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarBusy::inEvent(c.intervals, c.date), c.inEvent);
        EXPECT_EQ(CalendarBusy::nextBoundary(c.intervals, c.date), c.next);
    }
}

TEST(CalendarBusyTest, IntervalsCompareByValue) {
    const CalendarInterval same{at("10:00:00"), at("11:00:00"), false, false};
    EXPECT_EQ(kMeeting, same);
    EXPECT_EQ(std::hash<CalendarInterval>{}(kMeeting), std::hash<CalendarInterval>{}(same));
    EXPECT_NE(kMeeting, (CalendarInterval{at("10:00:00"), at("11:00:00"), false, true}));
    EXPECT_NE(kMeeting, (CalendarInterval{at("10:00:00"), at("11:00:00"), true, false}));
    EXPECT_NE(kMeeting, (CalendarInterval{at("10:00:00"), at("11:00:01"), false, false}));
}
