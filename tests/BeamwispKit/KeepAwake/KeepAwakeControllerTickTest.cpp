/*
 * Checks how the controller moves through time: nextDeadline names the next date at which
 * something changes, and tick applies whatever has come due by the date it is given. A tick
 * refreshes the manual label, ends a passed suspension, and removes and returns the expired
 * holders. The tests often ask for a deadline, tick at it and ask again, but some tick late to
 * show that one call catches up. Local midnight matters to both calls, so the calendar is passed
 * in, and days of 23 and 25 hours get rows of their own.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include "KeepAwakeTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using EventKind = KeepAwakeEvent::Kind;

namespace {

// The two helpers fix the calendar, and for tick the language as well, so that a test varies only
// the date.
class KeepAwakeControllerTickTest : public test::ControllerTest {
protected:
    std::optional<Date> deadline(Date after) const { return controller.nextDeadline(after, newYork); }
    std::vector<Holder> tick(Date at) { return controller.tick(at, newYork, english); }
};

}  // namespace

// nextMidnight is static, so this test needs no controller. Dates are written in UTC: 01:30Z on
// June 15 is 21:30 on the 14th in New York, four hours behind, and the next midnight is 04:00Z.
TEST(KeepAwakeControllerMidnightTest, NextMidnightIsTheNextCalendarDay) {
    struct Row {
        const char* name;
        const char* zone;
        const char* after;
        const char* midnight;
    };
    // The 25-hour day runs from 04:00Z on November 3 to 05:00Z on the 4th. For the skipped
    // midnight in São Paulo the answer is the first moment of the day, 01:00 local time or 03:00Z.
    const Row rows[] = {
        {"an ordinary evening", "America/New_York", "2024-06-15T01:30:00Z", "2024-06-15T04:00:00Z"},
        {"exactly midnight is the next one", "America/New_York", "2024-06-15T04:00:00Z", "2024-06-16T04:00:00Z"},
        // 2024-03-10 lasts 23 hours in New York: its midnight is its start plus 23 hours.
        {"the 23-hour day, before the change", "America/New_York", "2024-03-10T06:00:00Z", "2024-03-11T04:00:00Z"},
        {"the 23-hour day, after the change", "America/New_York", "2024-03-11T03:59:59Z", "2024-03-11T04:00:00Z"},
        {"the evening before it", "America/New_York", "2024-03-10T02:30:00Z", "2024-03-10T05:00:00Z"},
        // 2024-11-03 lasts 25 hours.
        {"the 25-hour day, in the repeated hour", "America/New_York", "2024-11-03T06:30:00Z", "2024-11-04T05:00:00Z"},
        {"the evening before it", "America/New_York", "2024-11-03T01:30:00Z", "2024-11-03T04:00:00Z"},
        // Midnight did not exist in São Paulo on 2018-11-04: that day began at 01:00, the next at 00:00.
        {"a day whose midnight is skipped", "America/Sao_Paulo", "2018-11-04T12:00:00Z", "2018-11-05T02:00:00Z"},
        {"the day before a skipped midnight", "America/Sao_Paulo", "2018-11-03T12:00:00Z", "2018-11-04T03:00:00Z"},
        {"a zone ahead of UTC", "Asia/Tokyo", "2024-06-14T14:59:59Z", "2024-06-14T15:00:00Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeepAwakeController::nextMidnight(utcDate(row.after), calendarIn(row.zone)), utcDate(row.midnight));
    }
    // Far beyond the calendar's range ICU clamps its dates; that is no midnight after the date.
    EXPECT_EQ(KeepAwakeController::nextMidnight(Date{1e15}, calendarIn("America/New_York")), std::nullopt);
}

// Without holders or a suspension there is no deadline at all, and a tick does nothing and logs
// nothing.
TEST_F(KeepAwakeControllerTickTest, NothingToWaitFor) {
    EXPECT_EQ(deadline(june(10, 0)), std::nullopt);
    EXPECT_THAT(tick(june(10, 0)), IsEmpty());
    EXPECT_THAT(controller.events(), IsEmpty());
}

TEST_F(KeepAwakeControllerTickTest, ATimedSessionRunsOut) {
    controller.startManual(AwakeDuration::minutes(30), false, june(10, 0));
    // Copied before the tick removes the session, so it can be compared with the holder that tick
    // returns.
    const Holder session = *controller.manual();
    EXPECT_EQ(deadline(june(10, 5)), june(10, 30));
    EXPECT_THAT(tick(june(10, 29)), IsEmpty());

    EXPECT_THAT(tick(june(10, 30)), ElementsAre(session));  // exactly at the expiry
    EXPECT_THAT(controller.holders(), IsEmpty());
    EXPECT_EQ(controller.events().back(), (KeepAwakeEvent{june(10, 30), EventKind::expired, session.label}));
    EXPECT_EQ(deadline(june(10, 30)), std::nullopt);
    // Running out by itself is not the user's doing.
    EXPECT_FALSE(controller.endActionsSuppressed());
}

// The label of a session until a date names the day relative to now, so it goes stale at midnight.
// That makes midnight a deadline even though nothing ends then.
TEST_F(KeepAwakeControllerTickTest, AnUntilSessionIsRelabelledAtMidnight) {
    const AwakeDuration untilNine = AwakeDuration::until(june(9, 0, 15));
    controller.startManual(untilNine, false, june(22, 0));
    const std::string before = sessionLabel(untilNine, june(22, 0));
    const std::string after = sessionLabel(untilNine, june(0, 0, 15));
    // Guards the test itself: if both labels were equal, the checks below would pass without any
    // relabelling.
    ASSERT_NE(before, after) << "the day word changes at midnight";
    EXPECT_EQ(controller.manual()->label, before);
    EXPECT_EQ(deadline(june(22, 0)), june(0, 0, 15));

    const std::size_t logged = controller.events().size();
    EXPECT_THAT(tick(june(0, 0, 15)), IsEmpty());
    EXPECT_EQ(controller.manual()->label, after);
    // Relabelling is silent, and the session is not among the lapsed holders returned above.
    EXPECT_EQ(controller.events().size(), logged);
    // The following midnight lies after the end at 9:00, so only the end itself remains.
    EXPECT_EQ(deadline(june(0, 0, 15)), june(9, 0, 15));
}

// Midnight is a deadline only for a session until a date that ends after it. The 180 minutes from
// 22:00 reach 1:00 on the 15th, yet the deadline is that end and not midnight.
TEST_F(KeepAwakeControllerTickTest, MidnightOnlyWhenTheEndIsAfterIt) {
    struct Row {
        const char* name;
        AwakeDuration duration;
        Date expected;
    };
    const Row rows[] = {
        {"ends before midnight", AwakeDuration::until(june(23, 0)), june(23, 0)},
        {"ends after midnight", AwakeDuration::until(june(0, 30, 15)), june(0, 0, 15)},
        {"a minutes session spanning midnight", AwakeDuration::minutes(180), june(1, 0, 15)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeepAwakeController fresh;
        fresh.startManual(row.duration, false, june(22, 0));
        EXPECT_EQ(fresh.nextDeadline(june(22, 0), newYork), row.expected);
    }
    // An indefinite session has neither an end nor a label that depends on the day, so there is
    // nothing to wait for.
    controller.startManual(AwakeDuration::indefinitely(), false, june(22, 0));
    EXPECT_EQ(deadline(june(22, 0)), std::nullopt);
}

// Repeats the relabelling around the clock changes, where midnight must come from the calendar and
// not from counting 24 hours.
TEST_F(KeepAwakeControllerTickTest, MidnightRelabellingOnDaylightSavingDays) {
    struct Row {
        const char* name;
        Date asked;
        Date end;
        Date midnight;
    };
    const Row rows[] = {
        {"spring forward", local(2024, 3, 9, 22, 0), local(2024, 3, 10, 9, 0), local(2024, 3, 10, 0, 0)},
        {"on the 23-hour day", local(2024, 3, 10, 22, 0), local(2024, 3, 11, 9, 0), local(2024, 3, 11, 0, 0)},
        {"fall back", local(2024, 11, 2, 22, 0), local(2024, 11, 3, 9, 0), local(2024, 11, 3, 0, 0)},
        {"on the 25-hour day", local(2024, 11, 3, 22, 0), local(2024, 11, 4, 9, 0), local(2024, 11, 4, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeepAwakeController fresh;
        const AwakeDuration duration = AwakeDuration::until(row.end);
        const std::string before = sessionLabel(duration, row.asked);
        const std::string after = sessionLabel(duration, row.midnight);
        ASSERT_NE(before, after) << "the day word changes at midnight";
        fresh.startManual(duration, false, row.asked);
        EXPECT_EQ(fresh.manual()->label, before);
        ASSERT_EQ(fresh.nextDeadline(row.asked, newYork), row.midnight);
        // A millisecond before midnight the old label must still stand, so the change is tied to
        // midnight itself and not to any tick that happens to come near it.
        fresh.tick(row.midnight.adding(-0.001), newYork, english);
        EXPECT_EQ(fresh.manual()->label, before);
        fresh.tick(row.midnight, newYork, english);
        EXPECT_EQ(fresh.manual()->label, after);
        EXPECT_EQ(fresh.nextDeadline(row.midnight, newYork), row.end);
    }
}

TEST_F(KeepAwakeControllerTickTest, TheSuspensionEndsAtMidnight) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.stopEverything(june(21, 30), newYork);
    // rule:A has no expiry, so the end of the suspension is the only candidate.
    EXPECT_EQ(deadline(june(21, 30)), june(0, 0, 15));

    tick(june(0, 0, 15));
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    EXPECT_EQ(controller.events().back(),
              (KeepAwakeEvent{june(0, 0, 15), EventKind::resumed, "Automatic holders resumed at midnight"}));
    // The holder outlived the suspension in the list and needs no setting again.
    EXPECT_THAT(ids(controller.holders()), ElementsAre("rule:A"));
}

// The stored end, 10:30, is not a midnight, and the tick comes half an hour late. The event
// carries the date of the tick and the fixed midnight text all the same.
TEST_F(KeepAwakeControllerTickTest, APassedSuspensionIsNoDeadlineAndTheTickSaysMidnightAnyway) {
    controller.restoreAutomaticSuspension(june(10, 30), june(10, 0), newYork);
    EXPECT_EQ(deadline(june(10, 0)), june(10, 30));
    EXPECT_EQ(deadline(june(10, 30)), std::nullopt);  // only later dates count
    EXPECT_EQ(deadline(june(11, 0)), std::nullopt);

    tick(june(11, 0));
    EXPECT_THAT(controller.events(),
                ElementsAre(KeepAwakeEvent{june(11, 0), EventKind::resumed, "Automatic holders resumed at midnight"}));
}

// In manual mode the rule is ignored and its end gives no deadline, but a tick that comes after
// the end still removes it from the list.
TEST_F(KeepAwakeControllerTickTest, OnlyActiveHoldersGiveDeadlinesButAllLapse) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, june(10, 0)), june(9, 0));
    controller.setAutomaticEnabled(false, june(9, 0));
    // Clears the flag that the mode switch set, so the check after the tick shows that a lapse
    // does not set it.
    controller.takeEndActionsSuppressed();
    EXPECT_EQ(deadline(june(9, 30)), std::nullopt);

    const std::vector<Holder> lapsed = tick(june(10, 0));
    EXPECT_THAT(ids(lapsed), ElementsAre("rule:A"));
    EXPECT_EQ(controller.events().back(), (KeepAwakeEvent{june(10, 0), EventKind::expired, "rule:A label"}));
    EXPECT_FALSE(controller.endActionsSuppressed());
    EXPECT_FALSE(controller.automaticEnabled());
}

TEST_F(KeepAwakeControllerTickTest, SuspendedHoldersGiveNoDeadline) {
    controller.setHolder(automatic("lease:L", HolderKind::lease, june(23, 0)), june(9, 0));
    controller.setHolder(automatic("pid:1", HolderKind::process, june(22, 0)), june(9, 0));
    EXPECT_EQ(deadline(june(21, 0)), june(22, 0));
    controller.stopEverything(june(21, 30), newYork);
    // Both holders run out earlier, at 22:00 and 23:00, but while they are suspended their ends
    // change nothing visible. Midnight is therefore next.
    EXPECT_EQ(deadline(june(21, 30)), june(0, 0, 15));
}

TEST_F(KeepAwakeControllerTickTest, OnlyAManualHolderWithADurationIsRelabelledAndThePauseStays) {
    // Has the manual id and kind but no duration, so a tick has nothing to make a new label from
    // and must leave the holder as it is.
    const Holder bare = automatic("manual", HolderKind::manual);
    controller.setHolder(bare, june(9, 0));
    controller.setSafetyPause(SafetyReason::heat(), june(9, 0));
    const std::size_t logged = controller.events().size();
    EXPECT_THAT(tick(june(10, 0)), IsEmpty());
    EXPECT_EQ(controller.manual(), bare);
    // No tick lifts a safety pause; here it outlasts an hour.
    EXPECT_EQ(controller.safetyPause(), SafetyReason::heat());
    EXPECT_EQ(controller.events().size(), logged);
}

// A single late tick has to refresh the label first and remove the holders afterwards, so that the
// returned session and its event both carry the current wording.
TEST_F(KeepAwakeControllerTickTest, LapsedHoldersGoInListOrderWithTheirRefreshedLabels) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, june(8, 0, 15)), june(21, 0));
    controller.setHolder(automatic("app:running:x", HolderKind::app), june(21, 0));
    controller.setHolder(automatic("lease:L", HolderKind::lease, june(9, 0, 15)), june(21, 0));
    controller.startManual(AwakeDuration::until(june(9, 0, 15)), false, june(22, 0));
    const std::size_t logged = controller.events().size();

    // No tick at midnight: the label says tomorrow until this tick refreshes it.
    const std::vector<Holder> lapsed = tick(june(9, 0, 15));
    // This is list order, not order of expiry: rule:A ran out at 8:00, an hour before the manual
    // session, yet comes after it.
    EXPECT_THAT(ids(lapsed), ElementsAre("manual", "rule:A", "lease:L"));
    const std::string refreshed = sessionLabel(AwakeDuration::until(june(9, 0, 15)), june(9, 0, 15));
    ASSERT_NE(refreshed, sessionLabel(AwakeDuration::until(june(9, 0, 15)), june(22, 0)));
    EXPECT_EQ(lapsed[0].label, refreshed);
    EXPECT_THAT(ids(controller.holders()), ElementsAre("app:running:x"));
    // Three lapses make three events; refreshing the label adds none.
    ASSERT_EQ(controller.events().size(), logged + 3);
    EXPECT_EQ(controller.events()[logged].detail, refreshed);
    EXPECT_EQ(controller.events()[logged + 1].detail, "rule:A label");
    EXPECT_EQ(controller.events()[logged + 2].detail, "lease:L label");
}

TEST_F(KeepAwakeControllerTickTest, TheSuspensionIsClearedBeforeHoldersLapseAndTheLogIsTrimmedEachTime) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, june(23, 0)), june(9, 0));
    controller.setHolder(automatic("rule:B", HolderKind::rule, june(23, 30)), june(9, 0));
    controller.stopEverything(june(21, 30), newYork);
    // Set after the setup, so the limit first takes effect on the events of the tick below.
    controller.setMaxEvents(2);
    tick(june(0, 0, 15));
    // The tick logs the resumption, then rule:A, then rule:B. With room for two entries the
    // resumption is pushed out. If holders lapsed first, it would be the last entry instead.
    EXPECT_THAT(controller.events(), ElementsAre(KeepAwakeEvent{june(0, 0, 15), EventKind::expired, "rule:A label"},
                                                 KeepAwakeEvent{june(0, 0, 15), EventKind::expired, "rule:B label"}));
}

// The candidates are 11:00, 10:15 and the session's end at 10:30, which is 9:00 plus 90 minutes.
// Each query returns the nearest date strictly after the one given, so asking at a deadline moves
// on to the next even without a tick.
TEST_F(KeepAwakeControllerTickTest, TheEarliestCandidateWins) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, june(11, 0)), june(9, 0));
    controller.setHolder(automatic("rule:B", HolderKind::rule, june(10, 15)), june(9, 0));
    controller.startManual(AwakeDuration::minutes(90), false, june(9, 0));
    EXPECT_EQ(deadline(june(10, 0)), june(10, 15));
    EXPECT_EQ(deadline(june(10, 15)), june(10, 30));
    EXPECT_EQ(deadline(june(10, 30)), june(11, 0));
}
