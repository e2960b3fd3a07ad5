#include "BeamwispKit/Automation/ScheduleBoundaries.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcJune14;

namespace {

Rule scheduleRule(ScheduleWindow::Weekdays weekdays, std::int64_t start, std::int64_t end) {
    return Rule{
        UUID::random(), "", true, RuleMatch::all, {Condition::Schedule{ScheduleWindow::stored(weekdays, start, end)}},
        false};
}

ScheduleWindow& windowOf(Rule& rule) { return std::get<Condition::Schedule>(rule.conditions[0].payload()).window; }

// One ask of a series, after an edit of the rules; the boundary expected, in UTC on Friday 2024-06-14.
struct BoundaryStep {
    const char* what;
    std::function<void(std::vector<Rule>&)> edit;
    const char* after;
    const char* zone;
    std::optional<const char*> boundary;
};

}  // namespace

// Each answer is the one the windows give when asked afresh: what was found is used again only
// until it is reached, in the calendar it was found in, for moments after the one it was found at.
TEST(ScheduleBoundariesTest, WhatWasFoundServesUntilTheTimeTheCalendarOrTheRulesChange) {
    // Every day and on weekdays, both from 10:30 to 11:00.
    std::vector<Rule> rules{scheduleRule(ScheduleWindow::everyDay(), 630, 660),
                            scheduleRule(ScheduleWindow::weekdaysOnly(), 630, 660)};
    const auto none = [](std::vector<Rule>&) {};
    const std::vector<BoundaryStep> steps{
        {"first asked", none, "10:00:00", "UTC", "10:30:00"},
        {"asked again before it", none, "10:10:00", "UTC", "10:30:00"},
        {"the boundary reached", none, "10:30:00", "UTC", "11:00:00"},
        {"the clock set back", none, "10:20:00", "UTC", "10:30:00"},
        // 06:20 in New York, whose 10:30 is 14:30 in UTC.
        {"another time zone", none, "10:20:00", "America/New_York", "14:30:00"},
        {"the time zone back", none, "10:20:00", "UTC", "10:30:00"},
        {"a window edited", [](std::vector<Rule>& r) { windowOf(r[0]).start = 615; }, "10:20:00", "UTC", "10:30:00"},
        {"a window edited to open earlier", [](std::vector<Rule>& r) { windowOf(r[1]).start = 625; }, "10:20:00", "UTC",
         "10:25:00"},
        {"its rule disabled", [](std::vector<Rule>& r) { r[1].enabled = false; }, "10:20:00", "UTC", "11:00:00"},
        {"the other without weekdays", [](std::vector<Rule>& r) { windowOf(r[0]).weekdays.clear(); }, "10:20:00", "UTC",
         std::nullopt},
        {"both back", [](std::vector<Rule>& r) { r[1].enabled = true; }, "10:20:00", "UTC", "10:25:00"},
    };
    ScheduleBoundaries boundaries;
    for (const BoundaryStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(rules);
        const Calendar calendar = calendarIn(step.zone);
        const Date after = utcJune14(step.after);
        const std::optional<Date> expected = step.boundary ? std::optional(utcJune14(*step.boundary)) : std::nullopt;
        EXPECT_EQ(ScheduleBoundaries().earliest(rules, after, calendar), expected);
        EXPECT_EQ(boundaries.earliest(rules, after, calendar), expected);
    }
}
