/*
 * Checks the arithmetic behind the week chart without drawing anything: seconds per holder kind
 * become bars in hours, the bars give the kinds, and the number of kinds decides on the legend.
 * The axis labels, the range of days and the bars' ids are checked on their own.
 */
#include "Beamwisp/Views/ActivitySettings/WeekChart.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using Bar = WeekChart::Bar;

// Midnight UTC at the start of the week; day(n) adds n times 86,400 s, so day(6) is the Sunday.
const Date monday = test::utcDate("2024-06-10T00:00:00Z");
Date day(int n) { return monday.adding(86400.0 * n); }

TEST(WeekChartTest, BarsAndKinds) {
    // Input times are in seconds and the expected bars in hours, so 7200 becomes 2 and 900 becomes
    // 0.25.
    struct ChartCase {
        const char* name;
        std::vector<ActivityDay> days;
        std::vector<Bar> bars;
        std::vector<HolderKind> kinds;
    };
    const ChartCase cases[] = {
        {"an empty week", {{day(0), {}}, {day(1), {}}}, {}, {}},
        // Less than a minute draws nothing that day.
        {"59 s of agent time",
         {{day(0), {{HolderKind::agent, 59}, {HolderKind::manual, 7200}}}},
         {{day(0), HolderKind::manual, 2}},
         {HolderKind::manual}},
        {"one minute is enough",
         {{day(0), {{HolderKind::rule, 60}}}},
         {{day(0), HolderKind::rule, 60.0 / 3600}},
         {HolderKind::rule}},
        // Within a day, and in the kinds, priority order: manual, agent, lease, process, app, folder, rule.
        {"priority order",
         {{day(0), {{HolderKind::rule, 3600}, {HolderKind::app, 1800}}},
          {day(1), {{HolderKind::lease, 900}, {HolderKind::manual, 5400}, {HolderKind::folder, 120}}}},
         {{day(0), HolderKind::app, 0.5},
          {day(0), HolderKind::rule, 1},
          {day(1), HolderKind::manual, 1.5},
          {day(1), HolderKind::lease, 0.25},
          {day(1), HolderKind::folder, 120.0 / 3600}},
         {HolderKind::manual, HolderKind::lease, HolderKind::app, HolderKind::folder, HolderKind::rule}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bars = WeekChart::bars(c.days);
        EXPECT_EQ(bars, c.bars);
        // The kinds are taken from the bars and not from the days, so a kind whose time was too
        // short for a bar is absent here too.
        EXPECT_EQ(WeekChart::kinds(bars), c.kinds);
    }
}

TEST(WeekChartTest, LegendFromTwoKinds) {
    EXPECT_FALSE(WeekChart::showsLegend({}));
    EXPECT_FALSE(WeekChart::showsLegend({HolderKind::manual}));
    EXPECT_TRUE(WeekChart::showsLegend({HolderKind::manual, HolderKind::agent}));
}

TEST(WeekChartTest, AxesAndIdentity) {
    EXPECT_EQ(WeekChart::hoursLabel(0), "0h");
    // Part hours are cut off, not rounded.
    EXPECT_EQ(WeekChart::hoursLabel(2.99), "2h");
    EXPECT_EQ(WeekChart::hoursLabel(10), "10h");
    // The last day's end is 86,400 s on, also across a change of the clocks.
    const std::vector<ActivityDay> days{{day(0), {}}, {day(6), {}}};
    // The second argument counts only when there are no days. Here day 9 is ignored and the range
    // ends a day after day 6; with an empty list it is both start and end, a range of no length.
    EXPECT_EQ(WeekChart::dayDomain(days, day(9)), std::make_pair(day(0), day(7)));
    EXPECT_EQ(WeekChart::dayDomain({}, day(9)), std::make_pair(day(9), day(9)));
    // The id is the day's seconds since 1970 with one decimal, then the kind. Half a second more
    // gives ".5", so bars on different dates stay apart.
    EXPECT_EQ((Bar{monday, HolderKind::lease, 1}).id(), "1717977600.0-lease");
    EXPECT_EQ((Bar{monday.adding(0.5), HolderKind::manual, 1}).id(), "1717977600.5-manual");
}

}  // namespace
}  // namespace beamwisp
