/*
 * Feeds a recorder a series of keep-awake states at chosen dates and compares the records that
 * come back, exactly and in order. Dates are offsets in seconds from one fixed start, so nothing
 * here depends on the clock. The recorder remembers its holders, the open span and the current
 * pause from one call to the next, so the order of the calls within a test is part of what is
 * expected. Where the returned records cannot show that memory, the tests read the recorder's
 * fields directly.
 */
#include "BeamwispKit/Activity/ActivityRecorder.hpp"

#include "ActivityRecordPrinting.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::utcDate;
using Kind = ActivityRecord::Kind;

namespace {

using Records = std::vector<ActivityRecord>;

const Date kRecorderStart = utcDate("2025-03-10T09:00:00Z");
Date recorderAt(double seconds) { return kRecorderStart.adding(seconds); }

// The members after the start stay at their empty values, so holders in these tests differ only in
// id, kind, label and start.
Holder startedHolder(std::string id, HolderKind kind, std::string label, Date start) {
    return Holder{std::move(id), kind, std::move(label), start, std::nullopt, false, std::nullopt};
}

ActivityRecord started(Date date, std::string detail, HolderKind kind) {
    return {date, Kind::started, std::move(detail), kind, std::nullopt};
}
ActivityRecord endedRecord(Date date, std::string detail, HolderKind kind) {
    return {date, Kind::ended, std::move(detail), kind, std::nullopt};
}
// Pause and resume records belong to no single holder, so the holder kind and the end both stay
// empty.
ActivityRecord paused(Date date, std::string detail) { return {date, Kind::paused, std::move(detail), {}, {}}; }
ActivityRecord resumed(Date date) { return {date, Kind::resumed, "Resumed", {}, {}}; }
// A span is the one record here that carries an end. Its own date is its start, and its detail is
// empty.
ActivityRecord recordedSpan(Date start, Date end, HolderKind kind) { return {start, Kind::span, "", kind, end}; }

KeepAwakeState awake(std::vector<Holder> holders) { return KeepAwakeState::awake(std::move(holders), false); }

// The three starts (rule -50, agent 0, manual 100) run against the priority of the kinds, so a
// test can tell ordering by start from ordering by kind. The labels begin in lower case to show
// that details are capitalised.
const Holder kAgent = startedHolder("agent.42", HolderKind::agent, "claude in api-server", recorderAt(0));
const Holder kManual = startedHolder("manual", HolderKind::manual, "session for 1 hour", recorderAt(100));
const Holder kRule = startedHolder("rule:power", HolderKind::rule, "on power adapter", recorderAt(-50));

}  // namespace

// One afternoon of state changes, with the records each observation gives.
TEST(ActivityRecorderTest, ScenarioGivesItsRecordsInOrder) {
    ActivityRecorder recorder;

    // New holders in state order; the span opens but nothing is timed yet.
    EXPECT_EQ(recorder.observe(awake({kAgent, kRule}), recorderAt(0)),
              (Records{started(recorderAt(0), "Claude in api-server", HolderKind::agent),
                       started(recorderAt(0), "On power adapter", HolderKind::rule)}));
    // Of the agent and the rule, the agent gives the span its kind, although the rule started
    // earlier.
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::agent, recorderAt(0)}));

    // The checkpoint: nothing just before it, one span at it.
    EXPECT_EQ(recorder.observe(awake({kAgent, kRule}), recorderAt(899.9)), Records{});
    // The checkpoint also restarts the span at 900. That is why the next step sees an agent span
    // of 0.5 seconds, not one of 900.5.
    EXPECT_EQ(recorder.observe(awake({kAgent, kRule}), recorderAt(900)),
              Records{recordedSpan(recorderAt(0), recorderAt(900), HolderKind::agent)});

    // Manual outranks agent: the half-second agent span leaves no record, the manual span opens.
    EXPECT_EQ(recorder.observe(awake({kAgent, kRule, kManual}), recorderAt(900.5)),
              Records{started(recorderAt(900.5), "Session for 1 hour", HolderKind::manual)});
    // The span starts at the observation, 900.5, not at the manual holder's own start of 100.
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::manual, recorderAt(900.5)}));

    // A pause closes the span; a new battery percent is a new pause, as is heat.
    EXPECT_EQ(recorder.observe(KeepAwakeState::paused(SafetyReason::lowBattery(20), {kAgent, kRule, kManual}),
                               recorderAt(1000)),
              (Records{paused(recorderAt(1000), "Paused: low battery"),
                       recordedSpan(recorderAt(900.5), recorderAt(1000), HolderKind::manual)}));
    // The same reason with the same percent is no new pause, so repeated observations stay silent.
    EXPECT_EQ(recorder.observe(KeepAwakeState::paused(SafetyReason::lowBattery(20), {kAgent, kRule, kManual}),
                               recorderAt(1050)),
              Records{});
    // The rule is missing from this state, so it ends even during a pause. No span record follows,
    // because the pause at 1000 already closed the span.
    EXPECT_EQ(
        recorder.observe(KeepAwakeState::paused(SafetyReason::lowBattery(19), {kAgent, kManual}), recorderAt(1100)),
        (Records{endedRecord(recorderAt(1100), "On power adapter", HolderKind::rule),
                 paused(recorderAt(1100), "Paused: low battery")}));
    EXPECT_EQ(recorder.observe(KeepAwakeState::paused(SafetyReason::heat(), {kAgent, kManual}), recorderAt(1150)),
              Records{paused(recorderAt(1150), "Paused: Computer is running hot")});

    // Resumed with holders left; a span opens again.
    EXPECT_EQ(recorder.observe(awake({kAgent, kManual}), recorderAt(1200)), Records{resumed(recorderAt(1200))});

    // The live span runs up to the date asked, and only after its start.
    EXPECT_EQ(recorder.liveSpan(recorderAt(1200)), std::nullopt);
    // Asking for the live span does not close it: the flush at 1800 still reports a span from
    // 1200.
    EXPECT_EQ(recorder.liveSpan(recorderAt(1500)),
              recordedSpan(recorderAt(1200), recorderAt(1500), HolderKind::manual));

    // Flush closes the span and opens the next one of the same kind.
    EXPECT_EQ(recorder.flush(recorderAt(1800)),
              Records{recordedSpan(recorderAt(1200), recorderAt(1800), HolderKind::manual)});
    // The flushed span lasted 600 seconds, less than the checkpoint's 900, so a flush does not
    // wait for the interval.
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::manual, recorderAt(1800)}));

    // Idle ends every holder, earliest start first, and the span.
    EXPECT_EQ(recorder.observe(KeepAwakeState::idle(), recorderAt(2000)),
              (Records{endedRecord(recorderAt(2000), "Claude in api-server", HolderKind::agent),
                       endedRecord(recorderAt(2000), "Session for 1 hour", HolderKind::manual),
                       recordedSpan(recorderAt(1800), recorderAt(2000), HolderKind::manual)}));

    // A pause that ends in idle leaves no resumed record and is forgotten.
    EXPECT_EQ(recorder.observe(KeepAwakeState::paused(SafetyReason::heat(), {kManual}), recorderAt(2100)),
              (Records{started(recorderAt(2100), "Session for 1 hour", HolderKind::manual),
                       paused(recorderAt(2100), "Paused: Computer is running hot")}));
    EXPECT_EQ(recorder.observe(KeepAwakeState::idle(), recorderAt(2200)),
              Records{endedRecord(recorderAt(2200), "Session for 1 hour", HolderKind::manual)});
    // A pause left over here would make the awake state at 2300 give a resumed record.
    EXPECT_EQ(recorder.pause, std::nullopt);
    EXPECT_EQ(recorder.observe(awake({kManual}), recorderAt(2300)),
              Records{started(recorderAt(2300), "Session for 1 hour", HolderKind::manual)});
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::manual, recorderAt(2300)}));
}

TEST(ActivityRecorderTest, ALowerKindJoiningLeavesTheSpanRunning) {
    ActivityRecorder recorder;
    recorder.observe(awake({kManual}), recorderAt(0));
    EXPECT_EQ(recorder.observe(awake({kManual, kAgent}), recorderAt(10)),
              Records{started(recorderAt(10), "Claude in api-server", HolderKind::agent)});
    // The span keeps its start of 0. Restarting it whenever a holder joined would cut one manual
    // session into pieces.
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::manual, recorderAt(0)}));
}

TEST(ActivityRecorderTest, PrimaryKindFollowsThePriorityNotTheHolderOrder) {
    struct Case {
        const char* name;
        std::vector<HolderKind> kinds;
        std::optional<HolderKind> primary;
    };
    // The rows pair neighbouring kinds, so together they fix the whole order from manual down to
    // rule. The winner stands last in each row with several holders, so picking the first holder
    // would fail.
    const Case cases[] = {
        {"no holders", {}, std::nullopt},
        {"manual before agent, wherever it stands",
         {HolderKind::rule, HolderKind::agent, HolderKind::manual},
         HolderKind::manual},
        {"agent before lease", {HolderKind::lease, HolderKind::agent}, HolderKind::agent},
        {"lease before process", {HolderKind::process, HolderKind::lease}, HolderKind::lease},
        {"process before app", {HolderKind::app, HolderKind::process}, HolderKind::process},
        {"app before folder", {HolderKind::folder, HolderKind::app}, HolderKind::app},
        {"folder before rule", {HolderKind::rule, HolderKind::folder}, HolderKind::folder},
        {"rule alone", {HolderKind::rule}, HolderKind::rule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Holder> holders;
        for (const HolderKind kind : c.kinds)
            holders.push_back(startedHolder(std::string(kind.rawValue()), kind, "x", kRecorderStart));
        EXPECT_EQ(ActivityRecorder::primaryKind(holders), c.primary);
    }
}

TEST(ActivityRecorderTest, DetailsUpperCaseTheFirstCharacterWithoutALocale) {
    struct Case {
        const char* name;
        const char* label;
        const char* detail;
    };
    // The detail may be longer than the label, as "ß" becomes "SS". A Turkish locale would turn
    // "i" into a dotted capital, so the result must not depend on the locale of the user.
    const Case cases[] = {
        {"a lower-case letter", "make test", "Make test"},
        {"sharp s becomes two letters", "ßig", "SSig"},
        {"a decomposed accent stays with its letter", "e\u0301clair", "E\u0301clair"},
        {"no Turkish dotted capital", "istanbul", "Istanbul"},
        {"already upper case", "Xcode", "Xcode"},
        {"a digit stays", "3 agents", "3 agents"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row makes the holder new again. A shared one would already know
        // the id "app:x" and give no started record.
        ActivityRecorder recorder;
        const Records records =
            recorder.observe(awake({startedHolder("app:x", HolderKind::app, c.label, kRecorderStart)}), kRecorderStart);
        // Stops the test here when no record came back, since the next line reads the first one.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].detail, c.detail);
    }
}

TEST(ActivityRecorderTest, TwoNewHoldersWithOneIdBothStartButTheFirstIsKnown) {
    ActivityRecorder recorder;
    const Holder first = startedHolder("proc:make", HolderKind::process, "make", recorderAt(0));
    const Holder second = startedHolder("proc:make", HolderKind::process, "make again", recorderAt(5));
    EXPECT_EQ(recorder.observe(awake({first, second}), recorderAt(10)),
              (Records{started(recorderAt(10), "Make", HolderKind::process),
                       started(recorderAt(10), "Make again", HolderKind::process)}));
    EXPECT_EQ(recorder.known.size(), 1u);
    // Holders are remembered by id, and the second one does not overwrite the first. So two
    // started records are later matched by a single ended record, with the first holder's label.
    EXPECT_EQ(recorder.known.at("proc:make"), first);
    EXPECT_EQ(recorder.observe(KeepAwakeState::idle(), recorderAt(20)),
              (Records{endedRecord(recorderAt(20), "Make", HolderKind::process),
                       recordedSpan(recorderAt(10), recorderAt(20), HolderKind::process)}));
}

TEST(ActivityRecorderTest, EndedRecordsFollowTheRememberedStartsNotTheStateOrder) {
    ActivityRecorder recorder;
    // The state lists manual, agent, rule, while their starts order them rule (-50), agent (0),
    // manual (100). The ended records below follow the second order.
    recorder.observe(awake({kManual, kAgent, kRule}), recorderAt(0));
    EXPECT_EQ(
        recorder.observe(awake({startedHolder("lease:1", HolderKind::lease, "build", recorderAt(5))}), recorderAt(10)),
        (Records{started(recorderAt(10), "Build", HolderKind::lease),
                 endedRecord(recorderAt(10), "On power adapter", HolderKind::rule),
                 endedRecord(recorderAt(10), "Claude in api-server", HolderKind::agent),
                 endedRecord(recorderAt(10), "Session for 1 hour", HolderKind::manual),
                 recordedSpan(recorderAt(0), recorderAt(10), HolderKind::manual)}));
}

TEST(ActivityRecorderTest, FlushOfAShortOrMissingSpanGivesNothingAndLeavesNoSpanOpen) {
    ActivityRecorder recorder;
    EXPECT_EQ(recorder.flush(recorderAt(0)), Records{});
    EXPECT_EQ(recorder.openSpan, std::nullopt);

    recorder.observe(awake({kManual}), recorderAt(0));
    EXPECT_EQ(recorder.flush(recorderAt(0.999)), Records{});
    // 0.999 seconds is too short to record. Unlike the flush of a recordable span, this one opens
    // no successor.
    EXPECT_EQ(recorder.openSpan, std::nullopt);
    EXPECT_EQ(recorder.liveSpan(recorderAt(100)), std::nullopt);
    // The holder stays known although its span is gone, so it will not be reported as started a
    // second time.
    EXPECT_EQ(recorder.known.size(), 1u);

    // The next observation of the same state opens a span again, with no new records.
    EXPECT_EQ(recorder.observe(awake({kManual}), recorderAt(5)), Records{});
    EXPECT_EQ(recorder.openSpan, (ActivityRecorder::OpenSpan{HolderKind::manual, recorderAt(5)}));
}

TEST(ActivityRecorderTest, ASpanOfExactlyOneSecondIsRecorded) {
    ActivityRecorder recorder;
    recorder.observe(awake({kAgent}), recorderAt(0));
    // One second is the shortest span that leaves a record; the 0.999 seconds of the flush test
    // leave none.
    EXPECT_EQ(recorder.observe(awake({kManual}), recorderAt(1)),
              (Records{started(recorderAt(1), "Session for 1 hour", HolderKind::manual),
                       endedRecord(recorderAt(1), "Claude in api-server", HolderKind::agent),
                       recordedSpan(recorderAt(0), recorderAt(1), HolderKind::agent)}));
}

TEST(ActivityRecorderTest, ACheckpointIntervalOfItsOwnIsHonoured) {
    ActivityRecorder recorder;
    recorder.checkpointInterval = 60;
    recorder.observe(awake({kRule}), recorderAt(0));
    EXPECT_EQ(recorder.observe(awake({kRule}), recorderAt(59)), Records{});
    // The span runs to the observation that found the interval passed, 61, and is not cut back to
    // 60.
    EXPECT_EQ(recorder.observe(awake({kRule}), recorderAt(61)),
              Records{recordedSpan(recorderAt(0), recorderAt(61), HolderKind::rule)});
}
