/*
 * Drives the away tracker through whole absences. leave opens one with a snapshot of the sessions,
 * observe, awake and thermal add to it, and returned closes it and gives a recap or nothing. A
 * recap needs an absence of at least its reason's minimum and some agent work during it. Times are
 * passed in, so no test waits for a clock. Tests about other values leave for an hour or so with
 * the lid closed and a session at work, which is enough for a recap.
 */
#include "BeamwispKit/Away/AwayTracker.hpp"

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

// turns is the session's running total, not the number since the user left. The tracker works out
// the difference itself.
AwaySession awaySession(std::int32_t pid, AgentActivity activity, long long turns = 0, const char* agentName = "Codex",
                        std::optional<std::string> folder = std::nullopt) {
    return AwaySession{
        .pid = pid,
        .agentName = agentName,
        .folderName = std::move(folder),
        .activity = activity,
        .turnsFinished = turns,
    };
}

// A session seen working counts as work by itself, with no finished turn needed, so these absences
// get a recap once they last long enough.
const std::vector<AwaySession> kOneWorking = {awaySession(1, AgentActivity::working)};

// Away from 10:00 for the reason, with one agent working, back after the seconds.
std::optional<AwayRecap> awayFor(AwayReason reason, double seconds, AwayTracker& tracker) {
    // The sessions are the same at leaving and on return, so whether there is a recap hangs on the
    // reason and the seconds alone.
    tracker.leave(utcJune14("10:00:00"), reason, std::nullopt, ThermalLevel::nominal, false, kOneWorking);
    return tracker.returned(utcJune14("10:00:00").adding(seconds), std::nullopt, kOneWorking);
}

// An id is "agent." followed by the session's pid, so this list shows both which sessions got into
// the recap and in what order.
std::vector<std::string> runIDs(const AwayRecap& recap) {
    std::vector<std::string> ids;
    for (const auto& run : recap.agents) ids.push_back(run.id);
    return ids;
}

struct ThresholdCase {
    const char* name;
    AwayReason reason;
    double seconds;
    bool recap;
};

}  // namespace

TEST(AwayTrackerTest, AnAbsenceMustLastItsReasonsMinimum) {
    // The minimum itself is long enough: a lid closed for 300 seconds gives a recap, for 299.9 it
    // doesn't. The same 300 seconds with the displays asleep fall short of 1800. Coming back
    // before leaving makes a length of -60, which is below either minimum and must not be taken as
    // 60.
    const ThresholdCase cases[] = {
        {"a closed lid for exactly five minutes", AwayReason::lid, 300, true},
        {"a closed lid for just under five minutes", AwayReason::lid, 299.9, false},
        {"displays asleep for exactly half an hour", AwayReason::display, 1800, true},
        {"system asleep for exactly half an hour", AwayReason::sleep, 1800, true},
        {"screen locked for exactly half an hour", AwayReason::lock, 1800, true},
        {"no input for exactly half an hour", AwayReason::idle, 1800, true},
        {"screen locked for 1799 seconds", AwayReason::lock, 1799, false},
        {"displays asleep for five minutes", AwayReason::display, 300, false},
        {"back before leaving", AwayReason::lid, -60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwayTracker tracker;
        EXPECT_EQ(awayFor(c.reason, c.seconds, tracker).has_value(), c.recap);
        // The absence ends on return even when it was too short for a recap, so nothing of it is
        // left for the next one.
        EXPECT_FALSE(tracker.isAway());
        EXPECT_EQ(tracker.awaySince(), std::nullopt);
    }
}

TEST(AwayTrackerTest, AnAbsenceWithoutAgentWorkGivesNoRecap) {
    AwayTracker tracker;
    // Session 2 finished its four turns and ended before the user left: none of that happened
    // while the user was away.
    const std::vector<AwaySession> idle = {awaySession(1, AgentActivity::waiting),
                                           awaySession(2, AgentActivity::ended, 4)};
    // Two hours are well past the idle minimum, so only the lack of work can hold the recap back.
    // Neither the time kept awake nor the battery's fall from 80 to 60 counts as work.
    tracker.leave(utcJune14("10:00:00"), AwayReason::idle, 80, ThermalLevel::nominal, true, idle);
    tracker.observe(idle);
    EXPECT_EQ(tracker.returned(utcJune14("12:00:00"), 60, idle), std::nullopt);
    EXPECT_FALSE(tracker.isAway());
}

TEST(AwayTrackerTest, LeavingAgainOnlyMovesTheStartEarlierOrMakesItTheLid) {
    AwayTracker tracker;
    tracker.leave(utcJune14("10:00:00"), AwayReason::display, 80, ThermalLevel::nominal, false, kOneWorking);
    EXPECT_TRUE(tracker.isAway());
    EXPECT_EQ(tracker.awaySince(), utcJune14("10:00:00"));
    // This second call moves the start back two minutes and turns the reason into the lid. Its
    // battery, thermal level, awake flag and empty session list are ignored: the recap keeps 80,
    // nominal, no awake time and session 1 from the first call.
    tracker.leave(utcJune14("09:58:00"), AwayReason::lid, 20, ThermalLevel::critical, true, {});
    EXPECT_EQ(tracker.awaySince(), utcJune14("09:58:00"));
    // Later than the known start and not the lid, so this call changes nothing. Session 2 doesn't
    // get into the recap either, although it is working.
    tracker.leave(utcJune14("10:05:00"), AwayReason::idle, 10, ThermalLevel::serious, true,
                  {awaySession(2, AgentActivity::working, 0, "Aider")});
    EXPECT_EQ(tracker.awaySince(), utcJune14("09:58:00"));

    // 09:58 to 10:03 is exactly the lid's five minutes. Counted from 10:00 it would be three, and
    // the display's half hour would not be reached at all, so a recap here proves that both
    // changes took hold.
    const auto recap = tracker.returned(utcJune14("10:03:00"), 70, {});
    ASSERT_TRUE(recap);
    EXPECT_EQ(recap->start, utcJune14("09:58:00"));
    EXPECT_EQ(recap->end, utcJune14("10:03:00"));
    EXPECT_EQ(recap->reason, AwayReason::lid);  // the lid's five minutes apply
    EXPECT_EQ(recap->batteryStart, 80);
    EXPECT_EQ(recap->batteryEnd, 70);
    EXPECT_EQ(recap->maxThermal, ThermalLevel::nominal);
    EXPECT_EQ(recap->awakeSeconds, 0);
    EXPECT_EQ(runIDs(*recap), (std::vector<std::string>{"agent.1"}));
}

namespace {

struct NeedsCase {
    const char* name;
    std::vector<AgentActivity> observed;  // the first at leaving
    long long timesNeededYou;
    bool worked;
};

}  // namespace

TEST(AwayTrackerTest, CountsEachTimeASessionStartsNeedingTheUser) {
    using enum AgentActivityCases::Case;
    // A request is counted when a session changes to needing input, not each time it is seen in
    // that state. In the third row the first two entries are one state that was there at leaving,
    // so they count nothing; after the waiting, the last entry counts as 1. Being seen working
    // once is enough for worked, even if that was at leaving.
    const NeedsCase cases[] = {
        {"working, then needing input twice", {working, needsInput, working, needsInput}, 2, true},
        {"a repeated observation is one request", {working, needsInput, needsInput, needsInput}, 1, true},
        {"already needing input when first seen", {needsInput, needsInput, waiting, needsInput}, 1, false},
        {"waiting between requests", {waiting, needsInput, waiting, needsInput, ended}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwayTracker tracker;
        // The first activity goes in with leave and sets what later changes are measured against.
        // The others arrive one at a time through observe, because a change only shows between two
        // calls.
        tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false,
                      {awaySession(1, c.observed.front())});
        for (std::size_t i = 1; i < c.observed.size(); ++i) tracker.observe({awaySession(1, c.observed[i])});
        // The empty list adds no observation, so the run still has the last activity observed.
        const auto recap = tracker.returned(utcJune14("11:00:00"), std::nullopt, {});
        ASSERT_TRUE(recap);
        ASSERT_EQ(recap->agents.size(), 1u);
        EXPECT_EQ(recap->agents[0].timesNeededYou, c.timesNeededYou);
        EXPECT_EQ(recap->agents[0].worked, c.worked);
        EXPECT_EQ(recap->agents[0].activity, c.observed.back());
    }
}

TEST(AwayTrackerTest, ASessionFirstSeenNeedingInputAndStillNeedingItDidNothing) {
    AwayTracker tracker;
    const std::vector<AwaySession> waitingForYou = {awaySession(1, AgentActivity::needsInput)};
    // The hour is long enough for the lid, but there was no change to needing input, no work seen
    // and no turn finished, so there is nothing to report.
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false, waitingForYou);
    EXPECT_EQ(tracker.returned(utcJune14("11:00:00"), std::nullopt, waitingForYou), std::nullopt);
}

TEST(AwayTrackerTest, CountsTurnsFinishedSinceLeaving) {
    using enum AgentActivityCases::Case;
    AwayTracker tracker;
    // The totals of five given here are the baseline that the turns on return are measured from.
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false,
                  {awaySession(1, working, 5, "Aider"), awaySession(2, waiting, 5, "Codex")});
    // Session 3 started while the user was away: every turn it finished counts.
    tracker.observe({awaySession(3, waiting, 4, "Gemini CLI")});
    // Session 1 went from 5 to 7, so it finished 2. The total of session 2 fell from 5 to 3, which
    // counts as no turns rather than -2, and since it was only waiting it gets no run. Session 3
    // is missing from this list but keeps the 4 turns observed earlier.
    const auto recap = tracker.returned(utcJune14("11:00:00"), std::nullopt,
                                        {awaySession(1, waiting, 7, "Aider"), awaySession(2, waiting, 3, "Codex")});
    ASSERT_TRUE(recap);
    ASSERT_EQ(runIDs(*recap), (std::vector<std::string>{"agent.1", "agent.3"}));
    EXPECT_EQ(recap->agents[0].turnsFinished, 2);
    EXPECT_EQ(recap->agents[0].detail(), "2 turns finished \u00B7 waiting");
    EXPECT_EQ(recap->agents[1].turnsFinished, 4);
}

namespace {

struct AwakeCase {
    const char* name;
    bool awakeWhenLeaving;
    // Called between leaving and returning, so its awake calls reach a tracker that is already
    // away.
    std::function<void(AwayTracker&)> meanwhile;
    double awakeSeconds;
};

}  // namespace

TEST(AwayTrackerTest, KeptAwakeTime) {
    // Each absence runs from 09:50 to 10:40, which is 3000 seconds and the most any row can reach.
    // A start at 09:00 would give 6000 by itself and is cut to that.
    const AwakeCase cases[] = {
        {"one closed period", false,
         [](AwayTracker& t) {
             t.awake(true, utcJune14("10:00:00"));
             // 20 minutes from the start above, 1200 seconds.
             t.awake(false, utcJune14("10:20:00"));
         },
         1200},
        {"awake from leaving to the return", true, [](AwayTracker&) {}, 3000},
        {"a second start keeps the first", false,
         [](AwayTracker& t) {
             t.awake(true, utcJune14("10:00:00"));
             // The period is already open, so its start stays at 10:00 and it runs 40 minutes to
             // the return. Moving the start to this call would give only 1800 seconds.
             t.awake(true, utcJune14("10:10:00"));
         },
         2400},
        {"an end without a start adds nothing", false, [](AwayTracker& t) { t.awake(false, utcJune14("10:00:00")); },
         0},
        {"an end before its start adds nothing", false,
         [](AwayTracker& t) {
             t.awake(true, utcJune14("10:20:00"));
             // A plain difference would take 1200 seconds off the total. The call still closes the
             // period: left open, it would add the 20 minutes from 10:20 to the return.
             t.awake(false, utcJune14("10:00:00"));
         },
         0},
        {"periods add up", true,
         [](AwayTracker& t) {
             // Leaving while awake opened a period at 09:50, so this end adds 600 seconds. The
             // next two calls add 300 more, from 10:10 to 10:15.
             t.awake(false, utcJune14("10:00:00"));
             t.awake(true, utcJune14("10:10:00"));
             t.awake(false, utcJune14("10:15:00"));
         },
         900},
        {"never more than the absence", false, [](AwayTracker& t) { t.awake(true, utcJune14("09:00:00")); }, 3000},
        {"a period still open counts nothing when it starts after the return", false,
         [](AwayTracker& t) { t.awake(true, utcJune14("11:00:00")); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwayTracker tracker;
        tracker.leave(utcJune14("09:50:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, c.awakeWhenLeaving,
                      kOneWorking);
        c.meanwhile(tracker);
        // The return closes a period that is still open and counts it up to 10:40, which is how
        // the row without any calls gets its full 3000 seconds.
        const auto recap = tracker.returned(utcJune14("10:40:00"), std::nullopt, {});
        ASSERT_TRUE(recap);
        EXPECT_EQ(recap->awakeSeconds, c.awakeSeconds);
    }
}

namespace {

struct BatteryCase {
    const char* name;
    std::optional<long long> whenLeaving;
    std::optional<long long> onReturn;
    std::optional<long long> batteryEnd;
};

}  // namespace

TEST(AwayTrackerTest, BatteryAtTheEndOnlyWithABatteryAtTheStart) {
    // The reading on return is dropped when there was none at leaving, so the recap has no end
    // without a start. The reverse is kept as it is, a start without an end, and the facts text
    // then leaves the battery out.
    const BatteryCase cases[] = {
        {"both", 80, 61, 61},
        {"none when leaving", std::nullopt, 61, std::nullopt},
        {"none on return", 80, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwayTracker tracker;
        tracker.leave(utcJune14("10:00:00"), AwayReason::lid, c.whenLeaving, ThermalLevel::nominal, false, kOneWorking);
        const auto recap = tracker.returned(utcJune14("11:00:00"), c.onReturn, {});
        ASSERT_TRUE(recap);
        EXPECT_EQ(recap->batteryStart, c.whenLeaving);
        EXPECT_EQ(recap->batteryEnd, c.batteryEnd);
    }
}

TEST(AwayTrackerTest, KeepsTheHighestThermalLevel) {
    AwayTracker tracker;
    // The level at leaving takes part in the maximum. Here fair is where it begins, serious raises
    // it, and the nominal after that doesn't lower it.
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::fair, false, kOneWorking);
    tracker.thermal(ThermalLevel::serious);
    tracker.thermal(ThermalLevel::nominal);
    const auto recap = tracker.returned(utcJune14("11:00:00"), std::nullopt, {});
    ASSERT_TRUE(recap);
    EXPECT_EQ(recap->maxThermal, ThermalLevel::serious);
}

TEST(AwayTrackerTest, DoesNothingWhileTheUserIsNotAway) {
    AwayTracker tracker;
    // None of these three calls opens an absence, and nothing they bring is kept for a later one:
    // the tracker still equals a new one after the return.
    tracker.observe(kOneWorking);
    tracker.thermal(ThermalLevel::critical);
    tracker.awake(true, utcJune14("10:00:00"));
    EXPECT_EQ(tracker.returned(utcJune14("12:00:00"), 50, kOneWorking), std::nullopt);
    EXPECT_EQ(tracker, AwayTracker());
    EXPECT_FALSE(tracker.isAway());
}

TEST(AwayTrackerTest, CancelDropsTheAbsence) {
    AwayTracker tracker;
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false, kOneWorking);
    // The absence had both the length and the work for a recap, so the empty result on return
    // comes from the cancel alone.
    tracker.cancel();
    EXPECT_FALSE(tracker.isAway());
    EXPECT_EQ(tracker.returned(utcJune14("12:00:00"), std::nullopt, kOneWorking), std::nullopt);
    // A new absence starts afresh.
    tracker.leave(utcJune14("13:00:00"), AwayReason::idle, std::nullopt, ThermalLevel::nominal, false, kOneWorking);
    // 13:00 is later than the cancelled start. Had that start been kept, it would still be 10:00
    // here, since leaving again doesn't move a start later.
    EXPECT_EQ(tracker.awaySince(), utcJune14("13:00:00"));
}

TEST(AwayTrackerTest, RunsAreOrderedByAgentNameThenIdAsText) {
    using enum AgentActivityCases::Case;
    AwayTracker tracker;
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false,
                  {awaySession(99, working, 0, "Codex"), awaySession(100, working, 0, "Codex"),
                   awaySession(7, working, 0, "Claude Code"), awaySession(5, working, 0, "Aider")});
    const auto recap = tracker.returned(utcJune14("11:00:00"), std::nullopt, {});
    ASSERT_TRUE(recap);
    // The name decides first, which places Aider and Claude Code. The two Codex runs are then
    // compared by id as text, character by character: "agent.100" comes before "agent.99" because
    // 1 sorts before 9. Comparing the pids as numbers would swap them.
    EXPECT_EQ(runIDs(*recap), (std::vector<std::string>{"agent.5", "agent.7", "agent.100", "agent.99"}));
}

TEST(AwayTrackerTest, RunsKeepTheirLastObservation) {
    using enum AgentActivityCases::Case;
    AwayTracker tracker;
    // Session 1 has a folder and is working, session 2 has neither a folder nor any work yet. The
    // observations below reverse this.
    tracker.leave(utcJune14("10:00:00"), AwayReason::lid, std::nullopt, ThermalLevel::nominal, false,
                  {awaySession(1, working, 0, "Codex", "api"), awaySession(2, waiting, 0, "Aider")});
    tracker.observe({awaySession(1, waiting, 1, "Codex"), awaySession(2, working, 0, "Aider", "web")});
    // Session 1 is no longer listed: its run stays as last observed.
    tracker.observe({awaySession(2, ended, 0, "Aider", "site")});
    // Neither session is listed on return, and both still get a run from what was seen before.
    const auto recap = tracker.returned(utcJune14("11:00:00"), std::nullopt, {});
    ASSERT_TRUE(recap);
    ASSERT_EQ(recap->agents.size(), 2u);
    // The runs are ordered by agent name, so session 2 comes first.
    const AwayAgentRun& aider = recap->agents[0];
    const AwayAgentRun& codex = recap->agents[1];
    // The latest folder wins: none at leaving, then web, then site.
    EXPECT_EQ(aider.title(), "Aider \u00B7 site");
    // The work seen in the first observation still counts after the session has ended, although it
    // finished no turn.
    EXPECT_EQ(aider.detail(), "worked \u00B7 finished");
    EXPECT_EQ(codex.title(), "Codex \u00B7 api");  // an observation without a folder keeps the one known
    EXPECT_EQ(codex.detail(), "1 turn finished \u00B7 waiting");
}
