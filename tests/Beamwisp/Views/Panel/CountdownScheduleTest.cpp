#include "Beamwisp/Views/Panel/CountdownSchedule.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace beamwisp {
namespace {

constexpr Date start{700'000'000.25};

// The instants from `start`: the start itself, then each next one until none is left.
std::vector<double> offsets(const CountdownSchedule& schedule, Date from = start) {
    std::vector<double> found{0};
    for (auto at = schedule.next(from); at; at = schedule.next(*at)) found.push_back(at->secondsSince(from));
    return found;
}

TEST(CountdownScheduleTest, ChangesEachSecondInTheLastMinuteAndEachMinuteBefore) {
    std::vector<double> expected{0, 5.5, 65.5};
    for (double at = 66.5; at <= 125.5; at += 1) expected.push_back(at);
    const auto found = offsets(CountdownSchedule(start.adding(125.5)));
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(found[i], expected[i], 1e-6);
    }
}

TEST(CountdownScheduleTest, AnEndReachedOrPassedGivesOnlyTheStart) {
    for (double ahead : {0.0, -1.0, -3600.0}) {
        SCOPED_TRACE(ahead);
        EXPECT_EQ(offsets(CountdownSchedule(start.adding(ahead))), std::vector<double>{0});
    }
}

TEST(CountdownScheduleTest, AnEndVeryCloseIsReachedInOneShortestStep) {
    EXPECT_EQ(offsets(CountdownSchedule(start.adding(0.01))).size(), 2u);
    EXPECT_NEAR(offsets(CountdownSchedule(start.adding(0.01)))[1], 0.05, 1e-6);
}

// Over a long countdown from odd start instants, every instant changes the text, and the text
// stays the same between two instants: no change is missed and none comes twice.
TEST(CountdownScheduleTest, ALongCountdownHasOneInstantPerChangeOfItsText) {
    for (double fraction : {0.0, 0.1, 0.3333333, 0.5, 0.999}) {
        SCOPED_TRACE(fraction);
        const Date from = start.adding(fraction);
        const Date end = from.adding(3 * 3600 + 0.7);
        const CountdownSchedule schedule(end);
        std::vector<Date> instants{from};
        for (auto at = schedule.next(from); at; at = schedule.next(*at)) instants.push_back(*at);
        EXPECT_EQ(instants.back(), end);
        for (std::size_t i = 1; i + 1 < instants.size(); ++i) {
            SCOPED_TRACE(i);
            const auto before = AwakeFormat::remaining(end.secondsSince(instants[i - 1]));
            const auto now = AwakeFormat::remaining(end.secondsSince(instants[i]));
            const auto justBeforeNext = AwakeFormat::remaining(end.secondsSince(instants[i + 1]) + 0.01);
            EXPECT_NE(now, before);
            EXPECT_EQ(now, justBeforeNext);
        }
        // Three hours: 180 minute texts down to "1m" is reached, then 59 second texts, and the end.
        EXPECT_EQ(instants.size(), 1u + 180u + 59u + 1u);
    }
}

}  // namespace
}  // namespace beamwisp
