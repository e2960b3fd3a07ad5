/*
 * Drives a KeepAwakeController with hand-picked dates and checks what each call does to its
 * holders, event log, suspension, safety pause and end-action flag. Time enters only as an
 * argument, so no test waits for a clock and a date may even lie earlier than the one before it.
 * Within a test the calls build on one another: the same controller gathers holders and events, so
 * their order decides what later checks see. The queries for state, active holders and assertion
 * are then read at a chosen date to show how mode, suspension, pause and expiry filter the same
 * list. Table-driven tests use a new controller for each row instead.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include "KeepAwakeTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace beamwisp;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using EventKind = KeepAwakeEvent::Kind;

namespace {

// GoogleTest builds a new fixture object for each test. The controller and the june, automatic and
// ids helpers are not declared here but inherited or included.
class KeepAwakeControllerTest : public test::ControllerTest {
protected:
    // Builds an expected log entry by position: date, kind, detail. Reordering the members of
    // KeepAwakeEvent would break this initialiser.
    KeepAwakeEvent event(Date at, EventKind kind, std::string detail) const { return {at, kind, std::move(detail)}; }
    // Needs at least one logged event, since back() on an empty container is undefined. Tests that
    // expect silence check events() or its size instead.
    const KeepAwakeEvent& lastEvent() const { return controller.events().back(); }
};

}  // namespace

// The baseline the other tests build on: automatic mode is on from the start, and neither a
// suspension nor a pause is recorded.
TEST_F(KeepAwakeControllerTest, StartsEmpty) {
    EXPECT_THAT(controller.holders(), IsEmpty());
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    EXPECT_FALSE(controller.endActionsSuppressed());
    EXPECT_TRUE(controller.automaticEnabled());
    EXPECT_EQ(controller.safetyPause(), std::nullopt);
    EXPECT_THAT(controller.events(), IsEmpty());
    // This default limit is what the log test at the end fills with 501 events.
    EXPECT_EQ(controller.maxEvents(), 500u);
    EXPECT_EQ(controller.state(june(10, 0)), KeepAwakeState::idle());
    EXPECT_EQ(controller.desiredAssertion(june(10, 0), false), std::nullopt);
}

// There is at most one manual session. A second start overwrites it rather than adding a holder,
// and the log tells the two apart by kind: started first, changed after that.
TEST_F(KeepAwakeControllerTest, StartingAgainReplacesTheSessionInPlace) {
    controller.startManual(AwakeDuration::minutes(60), false, june(10, 0));
    ASSERT_EQ(controller.holders().size(), 1u);
    const Holder first = controller.holders()[0];
    EXPECT_EQ(first.id, "manual");
    // Expected labels come from sessionLabel, so the tests pin which duration and date a label is
    // made from, not its wording.
    const std::string hour = sessionLabel(AwakeDuration::minutes(60), june(10, 0));
    EXPECT_EQ(first.label, hour);
    EXPECT_EQ(first.start, june(10, 0));
    EXPECT_EQ(first.expiry, june(11, 0));

    controller.startManual(AwakeDuration::minutes(60), true, june(10, 20));
    ASSERT_EQ(controller.holders().size(), 1u);
    EXPECT_EQ(controller.holders()[0].start, june(10, 20));  // the new start, not the old one
    // The 60 minutes count from the second start: 10:20 plus 60 gives 11:20, and nothing is left
    // of the old end at 11:00.
    EXPECT_EQ(controller.holders()[0].expiry, june(11, 20));
    EXPECT_TRUE(controller.holders()[0].wantsDisplay);
    // Both entries carry the same text, because a 60-minute label reads the same at 10:00 and at
    // 10:20.
    EXPECT_THAT(controller.events(), ElementsAre(event(june(10, 0), EventKind::started, hour),
                                                 event(june(10, 20), EventKind::changed, hour)));
}

// The manual holder arrives third, after a rule and an agent, yet lands at the front. The others
// keep the order in which they were first set.
TEST_F(KeepAwakeControllerTest, PlacementKeepsManualFirstAndOthersInArrivalOrder) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("agent.7", HolderKind::agent), june(9, 1));
    controller.startManual(AwakeDuration::indefinitely(), false, june(9, 2));
    controller.setHolder(automatic("lease:L", HolderKind::lease), june(9, 3));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("manual", "rule:A", "agent.7", "lease:L"));

    // A holder set again with its id replaces the old one in place, silently, even with a new label.
    const std::size_t logged = controller.events().size();
    // Only the label differs from the holder already in the list; the matching id makes this a
    // replacement.
    Holder renamed = automatic("rule:A", HolderKind::rule);
    renamed.label = "Renamed";
    controller.setHolder(renamed, june(9, 4));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("manual", "rule:A", "agent.7", "lease:L"));
    EXPECT_EQ(controller.holders()[1], renamed);
    EXPECT_EQ(controller.events().size(), logged);

    // The log stays in order of time, so the manual start is its third entry although that holder
    // is first in the list. The replacement at 9:04 has no entry.
    EXPECT_THAT(controller.events(), ElementsAre(event(june(9, 0), EventKind::holderAdded, "rule:A label"),
                                                 event(june(9, 1), EventKind::holderAdded, "agent.7 label"),
                                                 event(june(9, 2), EventKind::started,
                                                       sessionLabel(AwakeDuration::indefinitely(), june(9, 2))),
                                                 event(june(9, 3), EventKind::holderAdded, "lease:L label")));
}

// Goes through setHolder rather than startManual, which shows that the front place does not depend
// on the call that brought the manual holder in.
TEST_F(KeepAwakeControllerTest, SettingAManualHolderPutsItFirst) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(Holder::manual(AwakeSession{june(9, 0), AwakeDuration::minutes(5), false}, june(9, 0)),
                         june(9, 0));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("manual", "rule:A"));
}

TEST_F(KeepAwakeControllerTest, RemovingAHolder) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("app:running:x", HolderKind::app), june(9, 0));
    const std::size_t logged = controller.events().size();

    // An unknown id changes nothing: no event, and no suppression even though the second argument
    // says that the user asked.
    controller.removeHolder("rule:B", true, june(9, 5));
    EXPECT_EQ(controller.events().size(), logged);
    EXPECT_FALSE(controller.endActionsSuppressed());

    // Logged whether or not the user asked; only the user's removal suppresses the end actions.
    controller.removeHolder("rule:A", false, june(9, 6));
    EXPECT_EQ(lastEvent(), event(june(9, 6), EventKind::holderRemoved, "rule:A label"));
    EXPECT_FALSE(controller.endActionsSuppressed());
    // Passing true is what sets the flag here. The removal of rule:A just before was logged in the
    // same way but left the flag clear.
    controller.removeHolder("app:running:x", true, june(9, 7));
    EXPECT_EQ(lastEvent(), event(june(9, 7), EventKind::holderRemoved, "app:running:x label"));
    EXPECT_TRUE(controller.endActionsSuppressed());
    EXPECT_THAT(controller.holders(), IsEmpty());
}

// A saved session comes back only while some of it is left. It keeps its saved start, while its
// label is made for the moment of restoring.
TEST_F(KeepAwakeControllerTest, RestoringASavedSession) {
    // Set first so that the last check can show that restoring a session leaves a suspension
    // alone, unlike startManual, which clears it.
    controller.restoreAutomaticSuspension(june(23, 0), june(10, 0), newYork);
    // Started at 9:00 for 60 minutes, so it ends at 10:00. The restore at 10:00 is refused and the
    // one at 9:30 still has half an hour to run.
    const AwakeSession timed{june(9, 0), AwakeDuration::minutes(60), true};
    controller.restoreManual(timed, june(10, 0));  // exactly at its end: nothing left
    EXPECT_THAT(controller.holders(), IsEmpty());
    EXPECT_THAT(controller.events(), IsEmpty());

    controller.restoreManual(timed, june(9, 30));
    ASSERT_EQ(controller.holders().size(), 1u);
    // The start stays at the saved 9:00. Counting from the restore at 9:30 would push the end to
    // 10:30 and lengthen the session.
    EXPECT_EQ(controller.holders()[0].start, june(9, 0));
    EXPECT_EQ(controller.holders()[0].expiry, june(10, 0));
    EXPECT_EQ(lastEvent(), event(june(9, 30), EventKind::started,
                                 "Restored: " + sessionLabel(AwakeDuration::minutes(60), june(9, 30))));

    // An indefinite session has no end that could have passed, so it is restored whatever its age.
    // It replaces the timed one restored above.
    controller.restoreManual(AwakeSession{june(8, 0), AwakeDuration::indefinitely(), false}, june(9, 31));
    const std::string open = sessionLabel(AwakeDuration::indefinitely(), june(9, 31));
    EXPECT_EQ(controller.manual()->label, open);
    EXPECT_EQ(lastEvent().detail, "Restored: " + open);
    EXPECT_EQ(controller.automaticSuspendedUntil(), june(23, 0));  // restored separately, untouched
}

// startManual over a running session logs changed, but restoreManual logs started with the
// Restored prefix in either case.
TEST_F(KeepAwakeControllerTest, RestoringOverARunningSessionReplacesItAndStillSaysStarted) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.startManual(AwakeDuration::minutes(30), false, june(9, 0));
    controller.restoreManual(AwakeSession{june(8, 0), AwakeDuration::indefinitely(), true}, june(9, 10));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("manual", "rule:A"));
    const std::string open = sessionLabel(AwakeDuration::indefinitely(), june(9, 10));
    // The members go by position: id, kind, label, start, expiry, display wish, duration. The
    // expiry is empty because the session is indefinite, and the start is the saved 8:00, not
    // 9:10.
    EXPECT_EQ(controller.manual(), (Holder{"manual", HolderKind::manual, open, june(8, 0), std::nullopt, true,
                                           AwakeDuration::indefinitely()}));
    EXPECT_EQ(lastEvent(), event(june(9, 10), EventKind::started, "Restored: " + open));
}

// A restored manual session and a suspension can hold at once: the suspension silences the
// automatic holders only, and the restore does not lift it.
TEST_F(KeepAwakeControllerTest, ARestoredSessionRunsBesideASuspension) {
    // The last argument is the display wish. It has to be true here for the check on the assertion
    // kind at the end to mean anything.
    controller.setHolder(automatic("rule:A", HolderKind::rule, std::nullopt, true), june(9, 0));
    controller.stopEverything(june(21, 30), newYork);
    // The session runs from 21:00 to 22:00, so at 21:40 it has 20 minutes left and is accepted.
    controller.restoreManual(AwakeSession{june(21, 0), AwakeDuration::minutes(60), false}, june(21, 40));
    EXPECT_EQ(controller.automaticSuspendedUntil(), june(0, 0, 15));
    EXPECT_THAT(ids(controller.activeHolders(june(21, 40))), ElementsAre("manual"));
    // The manual holder is never among the suspended ones.
    EXPECT_THAT(ids(controller.suspendedAutomaticHolders(june(21, 40))), ElementsAre("rule:A"));
    // The suspended holder's display wish does not count.
    EXPECT_EQ(
        controller.desiredAssertion(june(21, 40), false),
        (AssertionRequest{AssertionKind::system, "Beamwisp", sessionLabel(AwakeDuration::minutes(60), june(21, 40))}));
}

// Stopping takes away the manual holder only. With no session it returns false, logs nothing and
// leaves the end actions unsuppressed.
TEST_F(KeepAwakeControllerTest, StoppingTheSession) {
    EXPECT_FALSE(controller.stopManual(june(10, 0), "Stopped"));
    EXPECT_FALSE(controller.endActionsSuppressed());
    EXPECT_THAT(controller.events(), IsEmpty());

    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.startManual(AwakeDuration::minutes(60), false, june(10, 0));
    EXPECT_TRUE(controller.stopManual(june(10, 10), "Stopped"));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("rule:A"));
    // The flag is set although rule:A still holds: it records that the user stopped something, not
    // that nothing is left.
    EXPECT_TRUE(controller.endActionsSuppressed());
    // The text passed in becomes the prefix of the detail, joined to the session's label by a
    // colon and a space.
    EXPECT_EQ(lastEvent(), event(june(10, 10), EventKind::stopped,
                                 "Stopped: " + sessionLabel(AwakeDuration::minutes(60), june(10, 10))));
}

// The new end must lie strictly after the moment of asking. A refused call returns false and
// leaves both session and log as they were.
TEST_F(KeepAwakeControllerTest, SettingTheEnd) {
    EXPECT_FALSE(controller.setManualEnd(june(12, 0), june(10, 0)));  // no session
    controller.startManual(AwakeDuration::indefinitely(), true, june(10, 0));
    const std::size_t logged = controller.events().size();
    // An end equal to now is refused, just like a past one, so this call cannot be used to stop a
    // session at once.
    EXPECT_FALSE(controller.setManualEnd(june(10, 30), june(10, 30)));  // not in the future
    EXPECT_EQ(controller.events().size(), logged);

    // An indefinite session becomes one until the new end, keeping its start and display wish.
    EXPECT_TRUE(controller.setManualEnd(june(11, 45), june(10, 30)));
    // Copied, so these checks describe the session ending at 11:45 even after the next call moves
    // its end. The dereference needs a running session.
    const Holder holder = *controller.manual();
    const std::string untilLabel = sessionLabel(AwakeDuration::until(june(11, 45)), june(10, 30));
    EXPECT_EQ(holder.label, untilLabel);
    EXPECT_EQ(holder.expiry, june(11, 45));
    // The duration is rewritten along with the expiry. Labels are made from the duration, so
    // leaving it indefinite would contradict the new end.
    EXPECT_EQ(holder.duration, AwakeDuration::until(june(11, 45)));
    EXPECT_EQ(holder.start, june(10, 0));
    EXPECT_TRUE(holder.wantsDisplay);
    EXPECT_EQ(lastEvent(), event(june(10, 30), EventKind::changed, untilLabel));

    // An earlier end is fine while it is still in the future.
    EXPECT_TRUE(controller.setManualEnd(june(10, 31), june(10, 30)));
    EXPECT_EQ(controller.manual()->expiry, june(10, 31));
}

// This overload of stopManual takes minutes and schedules an end rather than stopping at once. It
// counts from now, not from the session's current end.
TEST_F(KeepAwakeControllerTest, StoppingInSomeMinutes) {
    EXPECT_FALSE(controller.stopManual(15, june(10, 0)));  // no session
    EXPECT_THAT(controller.events(), IsEmpty());
    controller.startManual(AwakeDuration::minutes(60), false, june(10, 0));
    // Zero and negative minutes are refused and the session runs on, so zero does not mean stop
    // now.
    EXPECT_FALSE(controller.stopManual(0, june(10, 5)));
    EXPECT_FALSE(controller.stopManual(-5, june(10, 5)));
    EXPECT_TRUE(controller.stopManual(1, june(10, 5)));
    EXPECT_EQ(controller.manual()->expiry, june(10, 6));
    EXPECT_TRUE(controller.stopManual(15, june(10, 5)));
    // 10:05 plus 15 gives 10:20. The end had just been set to 10:06, so the same call can move it
    // later as well as earlier.
    EXPECT_EQ(controller.manual()->expiry, june(10, 20));
    // The session is still running with a new end, hence changed and not stopped.
    EXPECT_EQ(lastEvent().kind, EventKind::changed);
}

// Extending counts from the later of the session's end and now. It needs a session with an end and
// a positive number of minutes.
TEST_F(KeepAwakeControllerTest, Extending) {
    EXPECT_FALSE(controller.extendManual(15, june(10, 0)));  // no session
    controller.startManual(AwakeDuration::indefinitely(), false, june(10, 0));
    EXPECT_FALSE(controller.extendManual(15, june(10, 0)));  // no end to move

    // Replaces the indefinite session with one that ends at 10:30, giving the calls below an end
    // to move.
    controller.startManual(AwakeDuration::minutes(30), false, june(10, 0));
    EXPECT_FALSE(controller.extendManual(0, june(10, 5)));
    EXPECT_TRUE(controller.extendManual(15, june(10, 5)));
    // 15 minutes are added to the end at 10:30, which gives 10:45. Counting from the moment of
    // asking, 10:05, would give 10:20 and shorten the session.
    EXPECT_EQ(controller.manual()->expiry, june(10, 45));

    // A session that ended two minutes ago, not yet removed, is extended from now.
    EXPECT_TRUE(controller.extendManual(15, june(10, 47)));
    // The old end, 10:45, has passed, so the 15 minutes count from 10:47 and give 11:02. Counting
    // from the old end would give 11:00, only 13 minutes ahead.
    EXPECT_EQ(controller.manual()->expiry, june(11, 2));
    // After an extension the label is that of a session until a date; the original 30 minutes no
    // longer describe it.
    EXPECT_EQ(lastEvent(),
              event(june(10, 47), EventKind::changed, sessionLabel(AwakeDuration::until(june(11, 2)), june(10, 47))));
}

// Whoever starts or moves the session (the panel's +15m and +1h, the alerts' +30 and +60, a
// default duration read from anywhere), it ends at most a week after the moment it was asked.
TEST_F(KeepAwakeControllerTest, NoSessionEndsMoreThanAWeekAhead) {
    const Date at = june(10, 0);
    // The shared limit. Every row must end exactly here, whichever call asked for more.
    const Date week = AwakeDuration::latestEnd(at);
    const struct {
        const char* name;
        // Each row brings its own calls as a function. The lambdas capture at and week by
        // reference, so they must run while these are in scope, as the loop below does.
        std::function<void(KeepAwakeController&)> change;
        // The duration kept after capping. A start in minutes stays in minutes, cut to 10080 (7
        // days of 24 hours of 60 minutes), while the other rows end up as until the limit.
        AwakeDuration duration;
    } cases[] = {
        {"a start of more minutes than a week",
         [&](KeepAwakeController& c) { c.startManual(AwakeDuration::minutes(99999999999), false, at); },
         AwakeDuration::minutes(10080)},
        {"a start until a date past the week",
         [&](KeepAwakeController& c) { c.startManual(AwakeDuration::until(Date{1e300}), false, at); },
         AwakeDuration::until(week)},
        {"a week-long session extended by a week",
         [&](KeepAwakeController& c) {
             // This session already ends at the limit, so the extension has no room left. It still
             // returns true, and the end stays where it is.
             c.startManual(AwakeDuration::minutes(10080), false, at);
             EXPECT_TRUE(c.extendManual(10080, at));
         },
         AwakeDuration::until(week)},
        {"a session extended by the most minutes there are",
         [&](KeepAwakeController& c) {
             c.startManual(AwakeDuration::minutes(30), false, at);
             // Turning this count into seconds in the same integer type would overflow, so the row
             // checks that the largest input is capped like the others and does not wrap to an
             // early end.
             EXPECT_TRUE(c.extendManual(std::numeric_limits<long long>::max(), at));
         },
         AwakeDuration::until(week)},
        {"an end set past the week",
         [&](KeepAwakeController& c) {
             c.startManual(AwakeDuration::indefinitely(), false, at);
             // One second past the limit is pulled back to it, not refused: the call returns true.
             EXPECT_TRUE(c.setManualEnd(week.adding(1), at));
         },
         AwakeDuration::until(week)},
        {"a stop in more minutes than a week",
         [&](KeepAwakeController& c) {
             c.startManual(AwakeDuration::indefinitely(), false, at);
             // 10081 is one minute more than a week, the smallest whole number of minutes that
             // needs capping.
             EXPECT_TRUE(c.stopManual(10081, at));
         },
         AwakeDuration::until(week)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each row, so no session or event carries over from the row before.
        KeepAwakeController fresh;
        c.change(fresh);
        // An assertion, because the next lines dereference the session. A failure here also ends
        // the test, leaving the rows after it unchecked.
        ASSERT_TRUE(fresh.manual());
        EXPECT_EQ(fresh.manual()->duration, c.duration);
        EXPECT_EQ(fresh.manual()->expiry, week);
    }
}

// Changes the wish in place: the session keeps its label, start and end. A call that would change
// nothing, or that finds no session, is not logged.
TEST_F(KeepAwakeControllerTest, DisplayWish) {
    controller.setManualDisplay(true, june(10, 0));  // no session: nothing
    EXPECT_THAT(controller.events(), IsEmpty());

    controller.startManual(AwakeDuration::minutes(60), false, june(10, 0));
    // Copied before the change, so that the expected holder below differs from it in the display
    // wish alone.
    const Holder before = *controller.manual();
    controller.setManualDisplay(false, june(10, 1));  // unchanged: nothing
    // The single event is the start.
    EXPECT_EQ(controller.events().size(), 1u);

    controller.setManualDisplay(true, june(10, 2));
    Holder expected = before;
    expected.wantsDisplay = true;
    EXPECT_EQ(controller.manual(), expected);
    controller.setManualDisplay(false, june(10, 3));
    // The wildcard stands for the start. Exactly two entries follow it, which shows that the calls
    // at 10:00 and 10:01 left no trace.
    EXPECT_THAT(controller.events(),
                ElementsAre(::testing::_, event(june(10, 2), EventKind::displayChanged, "Display kept on"),
                            event(june(10, 3), EventKind::displayChanged, "Display may sleep")));
}

// Stopping everything removes the manual session but keeps the automatic holders in the list. They
// merely stop counting until local midnight, so they can take effect again without being set anew.
TEST_F(KeepAwakeControllerTest, StopEverythingSuspendsAutomaticHoldersUntilMidnight) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    // Ends at 23:00, before the suspension does, so it shows how expiry and suspension combine.
    controller.setHolder(automatic("proc:x", HolderKind::process, june(23, 0)), june(9, 0));
    controller.startManual(AwakeDuration::minutes(240), false, june(20, 0));

    controller.stopEverything(june(21, 30), newYork);
    EXPECT_EQ(controller.automaticSuspendedUntil(), june(0, 0, 15));
    EXPECT_TRUE(controller.endActionsSuppressed());
    EXPECT_EQ(lastEvent(), event(june(21, 30), EventKind::stoppedEverything, "Stopped everything"));
    EXPECT_THAT(ids(controller.holders()), ElementsAre("rule:A", "proc:x"));
    // Idle although two holders are listed, because suspended holders are not active ones.
    EXPECT_EQ(controller.state(june(21, 30)), KeepAwakeState::idle());
    EXPECT_THAT(ids(controller.suspendedAutomaticHolders(june(21, 30))), ElementsAre("rule:A", "proc:x"));
    // An expired automatic holder is no longer reported as suspended.
    EXPECT_THAT(ids(controller.suspendedAutomaticHolders(june(23, 0))), ElementsAre("rule:A"));

    // The suspension covers the time up to midnight but not midnight itself: 23:59 is inside, 0:00
    // on the 15th is outside.
    EXPECT_TRUE(controller.isAutomaticSuspended(june(23, 59)));
    EXPECT_FALSE(controller.isAutomaticSuspended(june(0, 0, 15)));
    // Called without a date, this reports whether a suspension is stored, not whether it still
    // applies. The dated form above already says no for midnight.
    EXPECT_TRUE(controller.automaticSuspended());  // recorded until a tick or a resume clears it
    // Only rule:A comes back. proc:x ran out at 23:00 and is filtered out here, although no tick
    // has removed it.
    EXPECT_THAT(ids(controller.activeHolders(june(0, 0, 15))), ElementsAre("rule:A"));
    EXPECT_THAT(controller.suspendedAutomaticHolders(june(0, 0, 15)), IsEmpty());
}

// The end is the next local midnight, not a fixed number of hours after the start of the day.
TEST_F(KeepAwakeControllerTest, StopEverythingAcrossDaylightSavingChanges) {
    struct Row {
        const char* name;
        Date at;
        Date until;
    };
    // Adding 24 hours to the start of the day would be an hour off on the days of change: 1:00 on
    // March 11 after the 23-hour day, and 23:00 on November 3 within the 25-hour one.
    const Row rows[] = {
        {"evening before spring forward", local(2024, 3, 9, 21, 30), local(2024, 3, 10, 0, 0)},
        {"on the 23-hour day", local(2024, 3, 10, 12, 0), local(2024, 3, 11, 0, 0)},
        {"evening before fall back", local(2024, 11, 2, 21, 30), local(2024, 11, 3, 0, 0)},
        {"on the 25-hour day", local(2024, 11, 3, 21, 30), local(2024, 11, 4, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeepAwakeController fresh;
        fresh.stopEverything(row.at, newYork);
        EXPECT_EQ(fresh.automaticSuspendedUntil(), row.until);
    }
}

TEST_F(KeepAwakeControllerTest, StopEverythingFallsBackToTwelveHoursWithoutAMidnight) {
    // A date beyond the calendar's range, where it cannot name the next midnight.
    const Date far{1e15};
    controller.stopEverything(far, newYork);
    // 43200 seconds are 12 hours. Without this fallback there would be no date to store, and the
    // automatic holders would not be suspended at all.
    EXPECT_EQ(controller.automaticSuspendedUntil(), far.adding(43200));
    EXPECT_TRUE(controller.isAutomaticSuspended(far));
}

// Starting a session by hand also lifts the suspension, so the automatic holders count again at
// once. Restoring a saved session does not do this.
TEST_F(KeepAwakeControllerTest, StartingASessionEndsTheSuspension) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.stopEverything(june(21, 30), newYork);
    const std::size_t logged = controller.events().size();
    controller.startManual(AwakeDuration::minutes(30), false, june(21, 40));
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    EXPECT_THAT(ids(controller.activeHolders(june(21, 40))), ElementsAre("manual", "rule:A"));
    // The suspension ends without an entry of its own; a resumed event would make this two more.
    EXPECT_EQ(controller.events().size(), logged + 1);  // only the start
}

// A saved suspension is taken back only if its end lies strictly after now. Restoring it is
// silent, while resuming by hand is logged.
TEST_F(KeepAwakeControllerTest, RestoringAndResumingASuspension) {
    controller.restoreAutomaticSuspension(june(10, 0), june(10, 0), newYork);  // not later: nothing
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    // With no suspension stored, resuming does nothing and adds no event.
    controller.resumeAutomatic(june(10, 0));  // nothing to resume
    EXPECT_THAT(controller.events(), IsEmpty());

    controller.restoreAutomaticSuspension(june(10, 1), june(10, 0), newYork);
    EXPECT_EQ(controller.automaticSuspendedUntil(), june(10, 1));
    EXPECT_THAT(controller.events(), IsEmpty());
    // Resumed at 10:00, a minute before the stored end, so it is this call and not the passing of
    // time that clears it.
    controller.resumeAutomatic(june(10, 0));
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    EXPECT_THAT(controller.events(), ElementsAre(event(june(10, 0), EventKind::resumed, "Automatic holders resumed")));
}

// Follows one controller out of automatic mode and back. In manual mode the automatic holders stay
// in the list but are reported as ignored, and they count again when the mode returns.
TEST_F(KeepAwakeControllerTest, AutomaticMode) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("lease:L", HolderKind::lease, june(9, 30)), june(9, 0));
    controller.startManual(AwakeDuration::minutes(60), false, june(9, 0));
    const std::size_t logged = controller.events().size();
    // Setting the mode it already has neither logs nor touches the suppression flag.
    controller.setAutomaticEnabled(true, june(9, 1));  // unchanged
    EXPECT_EQ(controller.events().size(), logged);
    EXPECT_FALSE(controller.endActionsSuppressed());

    controller.setAutomaticEnabled(false, june(9, 2));
    // Leaving automatic mode sets the flag. This call reads it and clears it in one step.
    EXPECT_TRUE(controller.takeEndActionsSuppressed());
    EXPECT_EQ(lastEvent(), event(june(9, 2), EventKind::changed, "Manual mode"));
    EXPECT_THAT(ids(controller.activeHolders(june(9, 2))), ElementsAre("manual"));
    EXPECT_THAT(ids(controller.ignoredAutomaticHolders(june(9, 2))), ElementsAre("rule:A", "lease:L"));
    // The lease ends at 9:30 and drops out at that very minute, so ignored holders are filtered by
    // expiry too.
    EXPECT_THAT(ids(controller.ignoredAutomaticHolders(june(9, 30))), ElementsAre("rule:A"));
    // Ignored, not suspended, even while a suspension is recorded.
    controller.stopEverything(june(9, 3), newYork);
    // Manual mode takes precedence, so a holder is never reported as both ignored and suspended
    // here.
    EXPECT_THAT(controller.suspendedAutomaticHolders(june(9, 3)), IsEmpty());

    controller.setAutomaticEnabled(true, june(9, 4));
    EXPECT_TRUE(controller.endActionsSuppressed());
    // Switching automatic mode on also drops the suspension recorded at 9:03. Otherwise the
    // holders would stay silent until midnight despite the switch.
    EXPECT_EQ(controller.automaticSuspendedUntil(), std::nullopt);
    EXPECT_EQ(lastEvent(), event(june(9, 4), EventKind::changed, "Automatic mode"));
    EXPECT_THAT(controller.ignoredAutomaticHolders(june(9, 4)), IsEmpty());
    // The manual session is missing because stopEverything ended it at 9:03.
    EXPECT_THAT(ids(controller.activeHolders(june(9, 4))), ElementsAre("rule:A", "lease:L"));
}

// Only switching automatic mode on clears a suspension; switching it off leaves the stored
// midnight untouched.
TEST_F(KeepAwakeControllerTest, SwitchingToManualModeKeepsASuspension) {
    controller.stopEverything(june(21, 30), newYork);
    controller.setAutomaticEnabled(false, june(21, 31));
    EXPECT_EQ(controller.automaticSuspendedUntil(), june(0, 0, 15));
}

// Taking returns the flag and clears it, so one suppression is handed out a single time. Reading
// it with endActionsSuppressed leaves it set.
TEST_F(KeepAwakeControllerTest, EndActionSuppressionIsTakenOnce) {
    EXPECT_FALSE(controller.takeEndActionsSuppressed());
    controller.suppressEndActions();
    EXPECT_TRUE(controller.endActionsSuppressed());
    EXPECT_TRUE(controller.takeEndActionsSuppressed());
    EXPECT_FALSE(controller.takeEndActionsSuppressed());
}

// A pause hides the active holders without removing them. An event is logged only when the reason
// differs from the current one.
TEST_F(KeepAwakeControllerTest, SafetyPause) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, std::nullopt, true), june(9, 0));
    controller.setSafetyPause(SafetyReason::lowBattery(10), june(10, 0));
    controller.setSafetyPause(SafetyReason::lowBattery(10), june(10, 1));  // unchanged
    // The paused state carries the holders that would otherwise keep the machine awake.
    EXPECT_EQ(controller.state(june(10, 1)),
              KeepAwakeState::paused(SafetyReason::lowBattery(10),
                                     {automatic("rule:A", HolderKind::rule, std::nullopt, true)}));
    EXPECT_EQ(controller.desiredAssertion(june(10, 1), false), std::nullopt);
    // Going from 10 to 9 percent counts as a new reason and is logged, even though both entries
    // show the same title.
    controller.setSafetyPause(SafetyReason::lowBattery(9), june(10, 2));
    controller.setSafetyPause(SafetyReason::heat(), june(10, 3));
    controller.setSafetyPause(std::nullopt, june(10, 4));
    controller.setSafetyPause(std::nullopt, june(10, 5));
    // The detail is the reason's title, whatever the percent.
    const std::string lowBattery(SafetyReason::lowBattery(10).title());
    EXPECT_THAT(controller.events(),
                ElementsAre(::testing::_, event(june(10, 0), EventKind::paused, lowBattery),
                            event(june(10, 2), EventKind::paused, lowBattery),
                            event(june(10, 3), EventKind::paused, std::string(SafetyReason::heat().title())),
                            event(june(10, 4), EventKind::resumed, "Safety pause ended")));
    // Neither the start nor the end of a pause sets the flag.
    EXPECT_FALSE(controller.endActionsSuppressed());
}

// In manual mode rule:A is ignored, so no active holder is left for the pause to hold back. The
// state is then idle, although a pause is set.
TEST_F(KeepAwakeControllerTest, APauseAloneMakesNothingPaused) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setAutomaticEnabled(false, june(9, 0));
    controller.setSafetyPause(SafetyReason::heat(), june(9, 0));
    EXPECT_EQ(controller.state(june(9, 0)), KeepAwakeState::idle());
}

// Follows one list of holders as they expire or are removed, checking that the state and the
// requested assertion agree at each date.
TEST_F(KeepAwakeControllerTest, StateAndDesiredAssertion) {
    controller.setHolder(automatic("rule:A", HolderKind::rule, june(9, 30)), june(9, 0));
    controller.setHolder(automatic("folder:/d", HolderKind::folder, std::nullopt, true), june(9, 0));
    controller.startManual(AwakeDuration::minutes(60), false, june(9, 0));
    const std::vector<Holder> active = controller.activeHolders(june(9, 10));
    EXPECT_THAT(ids(active), ElementsAre("manual", "rule:A", "folder:/d"));
    // The true stands for the display wish: one active holder that wants the display, here the
    // folder, is enough.
    EXPECT_EQ(controller.state(june(9, 10)), KeepAwakeState::awake(active, true));

    const std::string hour = sessionLabel(AwakeDuration::minutes(60), june(9, 0));
    // The details join the labels of the active holders in list order, with the manual one first.
    EXPECT_EQ(controller.desiredAssertion(june(9, 10), false),
              (AssertionRequest{AssertionKind::display, "Beamwisp", hour + "; rule:A label; folder:/d label"}));
    // With true as the second argument the request falls back to a system assertion even though
    // the folder wants the display. The details do not change.
    EXPECT_EQ(controller.desiredAssertion(june(9, 10), true),
              (AssertionRequest{AssertionKind::system, "Beamwisp", hour + "; rule:A label; folder:/d label"}));
    // An expired holder drops out of the state before any tick removes it.
    EXPECT_EQ(controller.desiredAssertion(june(9, 30), true)->details, hour + "; folder:/d label");

    controller.removeHolder("folder:/d", false, june(9, 31));
    // The folder is removed and rule:A ran out at 9:30, so only the manual session is left and
    // nobody wants the display.
    EXPECT_EQ(controller.state(june(9, 31)), KeepAwakeState::awake({*controller.manual()}, false));
    EXPECT_EQ(controller.desiredAssertion(june(9, 31), false)->kind, AssertionKind::system);
    // The 60 minutes end exactly at 10:00, and at that minute the session no longer counts.
    EXPECT_EQ(controller.state(june(10, 0)), KeepAwakeState::idle());
}

// Joins the labels with a semicolon and a space. An empty label is not skipped, so the last case
// begins with the separator.
TEST_F(KeepAwakeControllerTest, AssertionDetails) {
    EXPECT_EQ(KeepAwakeController::assertionDetails({}), "");
    EXPECT_EQ(KeepAwakeController::assertionDetails({automatic("a", HolderKind::app)}), "a label");
    Holder unlabelled = automatic("b", HolderKind::app);
    unlabelled.label = "";
    EXPECT_EQ(KeepAwakeController::assertionDetails({unlabelled, automatic("a", HolderKind::app)}), "; a label");
}

TEST_F(KeepAwakeControllerTest, TheEventLogKeepsTheNewest500) {
    // Alternating between a pause and none logs one event per call: 501 in all.
    for (int index = 0; index <= 500; ++index) {
        // Even indexes pause and odd ones lift the pause, so each reason differs from the one
        // before and none is dropped as unchanged. The explicit optional gives both branches of
        // the conditional a common type.
        const std::optional<SafetyReason> reason =
            index % 2 == 0 ? std::optional(SafetyReason::lowBattery(index)) : std::nullopt;
        // The index doubles as the date, so a surviving entry shows which call made it.
        controller.setSafetyPause(reason, Date{static_cast<double>(index)});
    }
    ASSERT_EQ(controller.events().size(), 500u);
    // The dates ran from 0 to 500, which is 501 events. The limit of 500 pushed out the one dated
    // 0.
    EXPECT_EQ(controller.events().front().date, Date{1});  // the first event is gone
    EXPECT_EQ(controller.events().back().date, Date{500});

    controller.setMaxEvents(2);  // takes effect at the next event
    EXPECT_EQ(controller.events().size(), 500u);
    // The last loop index, 500, is even and left a pause in force, so lifting it is a real change
    // and is logged. That event triggers the trim from 500 entries to 2.
    controller.setSafetyPause(std::nullopt, Date{501});
    EXPECT_THAT(controller.events(),
                ElementsAre(event(Date{500}, EventKind::paused, std::string(SafetyReason::lowBattery(500).title())),
                            event(Date{501}, EventKind::resumed, "Safety pause ended")));

    controller.setMaxEvents(0);
    // With a limit of 0 the new event is trimmed away together with the two older ones, so the log
    // ends up empty.
    controller.setSafetyPause(SafetyReason::heat(), Date{502});
    EXPECT_THAT(controller.events(), IsEmpty());
}
