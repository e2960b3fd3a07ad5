/*
 * Checks how ActivitySummary turns activity records into seconds per holder kind for each calendar
 * day. A days() call takes the records, an end date, a number of days and a calendar; the window
 * ends with the day that holds the end date, and the end date also cuts off spans that run past
 * it. The helpers pull the day starts and the second counts out of the result, so borders and
 * amounts are compared separately and in order. The remaining tests cover the sum over kinds and
 * the text form of a duration.
 */
#include "BeamwispKit/Activity/ActivitySummary.hpp"

#include "ActivityRecordPrinting.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;
using Kind = ActivityRecord::Kind;

namespace {

using Records = std::vector<ActivityRecord>;
using Seconds = std::map<HolderKind, double>;

// The end date goes last in the record, after the holder kind. Passing std::nullopt makes a span
// without a kind, which the summary leaves out.
ActivityRecord summarySpan(const char* start, const char* end, std::optional<HolderKind> kind = HolderKind::manual) {
    return {utcDate(start), Kind::span, "", kind, utcDate(end)};
}

std::vector<Date> dayStarts(const std::vector<ActivityDay>& days) {
    std::vector<Date> starts;
    for (const auto& day : days) starts.push_back(day.day);
    return starts;
}

std::vector<Seconds> secondsOf(const std::vector<ActivityDay>& days) {
    std::vector<Seconds> seconds;
    for (const auto& day : days) seconds.push_back(day.seconds);
    return seconds;
}

}  // namespace

TEST(ActivitySummaryTest, DaysAroundBerlinsSpringChangeHaveTwentyThreeHours) {
    // Clocks go from 02:00 to 03:00 on 30 March 2025; the span runs from 23:00 on the 29th to 01:00 on the 31st.
    const Records records = {summarySpan("2025-03-29T22:00:00Z", "2025-03-30T23:00:00Z")};
    // The end date is noon on 31 March in Berlin, after the span has ended, so it cuts nothing
    // off. The span's 25 hours split into 1 + 23 + 1.
    const auto days = ActivitySummary::days(records, utcDate("2025-03-31T10:00:00Z"), 3, calendarIn("Europe/Berlin"));

    // Local midnight is 23:00 UTC before the change and 22:00 UTC after it, so the last two starts
    // lie 23 hours apart.
    EXPECT_EQ(dayStarts(days), (std::vector<Date>{utcDate("2025-03-28T23:00:00Z"), utcDate("2025-03-29T23:00:00Z"),
                                                  utcDate("2025-03-30T22:00:00Z")}));
    EXPECT_EQ(secondsOf(days),
              (std::vector<Seconds>{
                  {{HolderKind::manual, 3600}}, {{HolderKind::manual, 23 * 3600}}, {{HolderKind::manual, 3600}}}));
}

TEST(ActivitySummaryTest, DaysAroundBerlinsAutumnChangeHaveTwentyFiveHours) {
    // Clocks go from 03:00 back to 02:00 on 26 October 2025; the span runs from 23:00 on the 25th to 01:00 on the 27th.
    const Records records = {summarySpan("2025-10-25T21:00:00Z", "2025-10-27T00:00:00Z", HolderKind::agent)};
    const auto days = ActivitySummary::days(records, utcDate("2025-10-27T11:00:00Z"), 3, calendarIn("Europe/Berlin"));

    // The last two starts lie 25 hours apart. Stepping back a fixed 24 hours from the last one
    // would give 23:00 UTC on the 25th, an hour after the real midnight.
    EXPECT_EQ(dayStarts(days), (std::vector<Date>{utcDate("2025-10-24T22:00:00Z"), utcDate("2025-10-25T22:00:00Z"),
                                                  utcDate("2025-10-26T23:00:00Z")}));
    EXPECT_EQ(secondsOf(days),
              (std::vector<Seconds>{
                  {{HolderKind::agent, 3600}}, {{HolderKind::agent, 25 * 3600}}, {{HolderKind::agent, 3600}}}));
}

TEST(ActivitySummaryTest, SevenDaysEndWithTheDayOfTheEndDate) {
    const auto days = ActivitySummary::days({}, utcDate("2025-03-31T10:00:00Z"), 7, calendarIn("Europe/Berlin"));
    ASSERT_EQ(days.size(), 7u);
    // Six calendar days before 31 March is 25 March, still on winter time and so starting at 23:00
    // UTC. Subtracting 6 times 24 hours from the last start would land on 22:00 UTC instead.
    EXPECT_EQ(days.front().day, utcDate("2025-03-24T23:00:00Z"));
    EXPECT_EQ(days.back().day, utcDate("2025-03-30T22:00:00Z"));
    // Days without activity stay in the list, with an empty map rather than entries of 0.
    for (const auto& day : days) EXPECT_TRUE(day.seconds.empty());
    EXPECT_TRUE(ActivitySummary::days({}, utcDate("2025-03-31T10:00:00Z"), 0, calendarIn("UTC")).empty());
}

TEST(ActivitySummaryTest, SpansAreSplitAtMidnightAndClippedToTheDays) {
    struct Case {
        const char* name;
        Records records;
        std::vector<Seconds> seconds;  // 9 and 10 June
    };
    // Whole maps are compared, so a kind that adds no time must be absent, not present with 0. In
    // the case with the event, the first record has a kind and an hour between its dates; only
    // Kind::started keeps it out.
    const Case cases[] = {
        {"over midnight",
         {summarySpan("2025-06-09T23:00:00Z", "2025-06-10T01:00:00Z")},
         {{{HolderKind::manual, 3600}}, {{HolderKind::manual, 3600}}}},
        {"ending after the end date counts up to it",
         {summarySpan("2025-06-10T11:00:00Z", "2025-06-10T15:00:00Z")},
         {{}, {{HolderKind::manual, 3600}}}},
        {"time before the first day is not counted",
         {summarySpan("2025-06-08T22:00:00Z", "2025-06-09T00:30:00Z")},
         {{{HolderKind::manual, 1800}}, {}}},
        {"two kinds on one day",
         {summarySpan("2025-06-10T08:00:00Z", "2025-06-10T08:10:00Z"),
          summarySpan("2025-06-10T09:00:00Z", "2025-06-10T09:01:00Z", HolderKind::rule)},
         {{}, {{HolderKind::manual, 600}, {HolderKind::rule, 60}}}},
        {"two spans of one kind add up",
         {summarySpan("2025-06-10T08:00:00Z", "2025-06-10T08:10:00Z"),
          summarySpan("2025-06-10T09:00:00Z", "2025-06-10T09:01:00Z")},
         {{}, {{HolderKind::manual, 660}}}},
        {"events, kindless spans and spans that end at or before their start add nothing",
         {{utcDate("2025-06-10T08:00:00Z"), Kind::started, "x", HolderKind::manual, utcDate("2025-06-10T09:00:00Z")},
          summarySpan("2025-06-10T08:00:00Z", "2025-06-10T09:00:00Z", std::nullopt),
          summarySpan("2025-06-10T08:00:00Z", "2025-06-10T08:00:00Z"),
          summarySpan("2025-06-10T09:00:00Z", "2025-06-10T08:00:00Z")},
         {{}, {}}},
        {"entirely after the end date", {summarySpan("2025-06-10T13:00:00Z", "2025-06-10T14:00:00Z")}, {{}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window runs from 00:00 on the 9th to 12:00 on the 10th. A span from 11:00 to 15:00
        // on the 10th thus counts 3600 s, and one from 22:00 on the 8th to 00:30 on the 9th counts
        // 1800 s.
        const auto days = ActivitySummary::days(c.records, utcDate("2025-06-10T12:00:00Z"), 2, calendarIn("UTC"));
        EXPECT_EQ(secondsOf(days), c.seconds);
    }
}

TEST(ActivitySummaryTest, TotalAddsEveryKind) {
    EXPECT_EQ((ActivityDay{utcDate("2025-06-10T00:00:00Z"), {}}).total(), 0);
    EXPECT_EQ(
        (ActivityDay{utcDate("2025-06-10T00:00:00Z"), {{HolderKind::manual, 600}, {HolderKind::rule, 60.5}}}).total(),
        660.5);
}

TEST(ActivitySummaryTest, HoursTextRoundsToMinutes) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are rounded to the nearest minute, halves upwards, before they are split into hours:
    // 3570 s is 59.5 minutes, becomes 60 and reads 1h, not 60m. Minutes after an hour take two
    // digits and vanish when they are 0. Hours do not turn into days: 360030 s is 6000.5 minutes,
    // so 100h 01m.
    const Case cases[] = {
        {0, "0m"},    {29, "0m"},       {30, "1m"},       {2700, "45m"},        {3569, "59m"},
        {3570, "1h"}, {3660, "1h 01m"}, {3900, "1h 05m"}, {7200, "2h"},         {45000, "12h 30m"},
        {89.9, "1m"}, {90, "2m"},       {360000, "100h"}, {360030, "100h 01m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ActivitySummary::hoursText(c.seconds), c.text);
    }
}
