/*
 * Checks how two CPU tick readings become a busy percentage, and how a timed history of
 * percentages decides whether a load has lasted. The percentage comes from the growth between the
 * readings, so neither reading means anything alone. The history drops old samples as new ones
 * arrive and is then asked about a span that ends at a given time.
 */
#include "BeamwispKit/Automation/CPUHistory.hpp"
#include "BeamwispKit/Automation/CPUTicks.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace beamwisp;
using beamwisp::test::utcDate;
using beamwisp::test::utcJune14;

namespace {

struct BusyCase {
    const char* name;
    CPUTicks from;
    CPUTicks to;
    double percent;
};

}  // namespace

TEST(CPUHistoryTest, BusyPercentBetweenTwoReadings) {
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // The third counter is idle time and the others count as busy. In the first case busy grows by
    // 50 + 50 and idle by 900, so 100 of 1000 ticks give 10. Near the top both grow by 10, which
    // must still give 50 although the raw counters add up to more than 64 bits hold.
    const BusyCase cases[] = {
        {"a tenth busy", {100, 50, 850, 0}, {150, 100, 1750, 0}, 10},
        {"nice counts as busy", {0, 0, 0, 0}, {0, 0, 50, 50}, 50},
        {"no ticks", {100, 50, 850, 0}, {100, 50, 850, 0}, 0},
        // Idle went backwards (a reset): it counts as no idle time, not as a huge one.
        {"idle went backwards", {100, 50, 850, 0}, {150, 60, 10, 0}, 100},
        {"every counter went backwards", {100, 50, 850, 9}, {1, 1, 1, 1}, 0},
        {"counters near the top", {top - 10, 0, top - 10, 0}, {top, 0, top, 0}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CPUTicks::busyPercent(c.from, c.to), c.percent);
    }
}

TEST(CPUHistoryTest, AddingDropsSamplesOlderThanAnHourAndAMinute) {
    CPUHistory history;
    history.add(10, utcJune14("10:00:00"));
    history.add(20, utcJune14("11:01:00"));
    ASSERT_EQ(history.samples.size(), 2U);  // exactly 3660 seconds old stays
    // Age is measured from the reading being added: the first sample is now 3661 seconds old and
    // goes. The count stays 2 because one leaves as one arrives, so only the front shows which one
    // went.
    history.add(30, utcJune14("11:01:01"));
    ASSERT_EQ(history.samples.size(), 2U);
    EXPECT_EQ(history.samples.front(), (CPUSample{utcJune14("11:01:00"), 20}));
    history.reset();
    EXPECT_TRUE(history.samples.empty());
}

namespace {

// Readings every 5 seconds from 10:00:00 to 10:10:00, all at 80 %.
CPUHistory tenMinutesAt80() {
    CPUHistory history;
    for (int s = 0; s <= 600; s += 5) history.add(80, utcJune14("10:00:00").adding(s));
    return history;
}

struct SustainedCase {
    const char* name;
    double threshold;
    double span;
    Date now;
    bool sustained;
};

}  // namespace

TEST(CPUHistoryTest, SustainedAllowsFifteenSecondsAtEitherEnd) {
    const CPUHistory history = tenMinutesAt80();
    // The span is in seconds and ends at now. At 10:10:00 a span of 615 starts at 09:59:45, 15
    // seconds before the first reading, which is allowed; 616 widens the gap to 16 and fails.
    const SustainedCase cases[] = {
        {"above 75 for ten minutes", 75, 600, utcJune14("10:10:00"), true},
        {"at least the threshold", 80, 600, utcJune14("10:10:00"), true},
        {"above the load", 81, 600, utcJune14("10:10:00"), false},
        {"the newest reading 15 s old", 75, 600, utcJune14("10:10:15"), true},
        {"the newest reading 16 s old", 75, 600, utcJune14("10:10:16"), false},
        {"readings begin 15 s after the span", 75, 615, utcJune14("10:10:00"), true},
        {"readings begin 16 s after the span", 75, 616, utcJune14("10:10:00"), false},
        {"a short span at the end", 75, 60, utcJune14("10:10:00"), true},
        {"a span that ends before the readings", 75, 10, utcJune14("09:00:00"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(history.sustained(c.threshold, c.span, c.now), c.sustained);
    }
    // A load of 0 would meet this threshold, so the lack of readings alone makes it false.
    EXPECT_FALSE(CPUHistory().sustained(0, 60, utcJune14("10:00:00")));
}

TEST(CPUHistoryTest, OneLowReadingInTheSpanBreaksTheLoad) {
    CPUHistory history;
    // The low reading falls at 10:02:30. A span of 300 starts at 10:00:00 and includes it, while a
    // span of 100 starts at 10:03:20 and does not.
    for (int s = 0; s <= 300; s += 5) history.add(s == 150 ? 60 : 90, utcJune14("10:00:00").adding(s));
    EXPECT_FALSE(history.sustained(70, 300, utcJune14("10:05:00")));
    // Outside the span it no longer counts.
    EXPECT_TRUE(history.sustained(70, 100, utcJune14("10:05:00")));
    CPUHistory unreadable = tenMinutesAt80();
    // NaN compares false with any threshold, so it must count as a reading that fails, not as one
    // to skip.
    unreadable.add(std::numeric_limits<double>::quiet_NaN(), utcJune14("10:10:05"));
    EXPECT_FALSE(unreadable.sustained(50, 600, utcJune14("10:10:05")));
}

TEST(CPUHistoryTest, EqualityAndHashCoverTheSamples) {
    EXPECT_EQ(tenMinutesAt80(), tenMinutesAt80());
    EXPECT_EQ(std::hash<CPUHistory>{}(tenMinutesAt80()), std::hash<CPUHistory>{}(tenMinutesAt80()));
    CPUHistory changed = tenMinutesAt80();
    changed.samples.back().percent = 80.5;
    EXPECT_NE(changed, tenMinutesAt80());
    EXPECT_NE((CPUTicks{1, 2, 3, 4}), (CPUTicks{1, 2, 4, 3}));
}
