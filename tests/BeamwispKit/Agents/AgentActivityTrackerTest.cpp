/*
 * Checks how sampling passes and hook events together decide what each agent session is doing and
 * how long it yields a holder. update gets all processes seen in one pass: it measures load
 * against the previous sample, ends sessions whose pid is absent and tries pending events again.
 * apply matches an event to a live session at once or keeps it pending. A report then outranks the
 * measured load for a limited time. The tests pass in all times, so nothing waits on a real clock,
 * and processor time is a running total, so the order of steps matters.
 */
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

const Date kTrackerStart = test::utcDate("2025-03-01T09:00:00Z");
constexpr std::int32_t kPID = 100;

Date trackerAt(double seconds) { return kTrackerStart.adding(seconds); }

// cpu is the process's running total, not a rate; the tracker divides its growth by the time
// between two samples. outputAt is in seconds after kTrackerStart, and std::nullopt gives a sample
// without an output date.
AgentSample claudeSample(double cpu, std::set<std::int32_t> children = {},
                         std::optional<double> outputAt = std::nullopt, std::int32_t pid = kPID) {
    return AgentSample{.pid = pid,
                       .agentID = "claude",
                       .cwd = "/Users/u/api",
                       .cpuSeconds = cpu,
                       .descendants = std::move(children),
                       .outputDate = outputAt ? std::optional(trackerAt(*outputAt)) : std::nullopt};
}

// Only a needsInput event gets a detail text. Without pids and cwd an event can be matched only
// through its agent, which works as long as that agent has a single live session.
AgentHookEvent hookEvent(AgentHookPhase phase, double seconds, std::vector<std::int32_t> pids = {},
                         std::optional<std::string> cwd = std::nullopt, std::string agentID = "claude") {
    return AgentHookEvent{.agentID = std::move(agentID),
                          .phase = phase,
                          .detail = phase == AgentHookPhase::needsInput ? std::optional<std::string>("Allow Bash?")
                                                                        : std::nullopt,
                          .cwd = std::move(cwd),
                          .pids = std::move(pids),
                          .date = trackerAt(seconds)};
}

// One step of a scripted timeline of the session kPID: a sampling pass or a hook event, with
// the activity and last-active time (in seconds after kTrackerStart) expected after it.
struct TrackerStep {
    const char* name;
    double at;
    // Exactly one of sample and hook is set; play looks at sample first and reads hook only when
    // there is none.
    std::optional<AgentSample> sample;
    std::optional<AgentHookPhase> hook;
    AgentActivity activity;
    // std::nullopt means that the session has not been active yet.
    std::optional<double> lastActive;
};

TrackerStep sampled(const char* name, double seconds, AgentSample sample, AgentActivity activity,
                    std::optional<double> lastActive) {
    return TrackerStep{name, seconds, std::move(sample), std::nullopt, activity, lastActive};
}

TrackerStep hooked(const char* name, double seconds, AgentHookPhase phase, AgentActivity activity,
                   std::optional<double> lastActive) {
    return TrackerStep{name, seconds, std::nullopt, phase, activity, lastActive};
}

// Steps share one tracker and build on each other, so removing or reordering one changes the load
// measured in the next. Each sample is a whole pass with one process, which would end any other
// live session. A script must start with a sample, because a hook event needs a session to match.
void play(AgentActivityTracker& tracker, const std::vector<TrackerStep>& steps) {
    for (const TrackerStep& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.sample) {
            tracker.update({*step.sample}, trackerAt(step.at));
        } else {
            // The event names no pid and no folder, so it reaches kPID as the only live session of
            // its agent. A failed assertion here leaves play only; the calling test goes on.
            ASSERT_EQ(tracker.apply(hookEvent(*step.hook, step.at)), kPID);
        }
        const AgentSession& session = tracker.sessions().at(kPID);
        EXPECT_EQ(session.activity, step.activity);
        EXPECT_EQ(session.lastActive, step.lastActive ? std::optional(trackerAt(*step.lastActive)) : std::nullopt);
    }
}

std::vector<std::int32_t> pidsOf(const std::vector<AgentSession>& sessions) {
    std::vector<std::int32_t> pids;
    for (const AgentSession& session : sessions) pids.push_back(session.pid);
    return pids;
}

// Five minutes equal the tracker's default cool-down of 300 s, but holders() goes by this setting
// and not by the tracker's field.
const AgentSettings kEnabled{.enabled = true, .cooldownMinutes = 5};

}  // namespace

TEST(AgentActivityTrackerTest, NewTrackerValues) {
    const AgentActivityTracker tracker;
    EXPECT_EQ(tracker.cpuThreshold, 0.03);
    EXPECT_EQ(tracker.outputCPUFloor, 0.005);
    EXPECT_EQ(tracker.endedRetention, 900);
    EXPECT_EQ(tracker.cooldown, 300);
    EXPECT_EQ(tracker.hookStickiness, 60);
    EXPECT_EQ(tracker.pendingRetention, 60);
    // This value follows from the cool-down, as three times its 300 s.
    EXPECT_EQ(tracker.needsInputHold(), 900);
    EXPECT_TRUE(tracker.sessions().empty());
    EXPECT_TRUE(tracker.pending().empty());
}

TEST(AgentActivityTrackerTest, MeasuredActivity) {
    AgentActivityTracker tracker;
    // Each rate is the growth in processor time over the seconds since the last sample. From 0.03
    // on, load alone is enough; from 0.005 on it also needs a newer output date: 0.05 - 0.04 over
    // 1 s is 0.01 and works with output, 0.054 - 0.05 is 0.004 and does not. A changed set of
    // children means work at any rate. Last active moves only on the steps that work. The final
    // step has a rate of 0.0001 / 0.001 = 0.1.
    play(tracker,
         {
             sampled("a first sample waits", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
             sampled("rate 0.03 works, equality included", 1, claudeSample(0.03), AgentActivity::working, 1),
             sampled("rate 0.01 alone waits", 2, claudeSample(0.04), AgentActivity::waiting, 1),
             sampled("rate 0.01 with new output works", 3, claudeSample(0.05, {}, 2.5), AgentActivity::working, 3),
             sampled("rate 0.004 with new output waits", 4, claudeSample(0.054, {}, 3.5), AgentActivity::waiting, 3),
             sampled("changed children work without processor time", 5, claudeSample(0.054, {200}),
                     AgentActivity::working, 5),
             sampled("the same children again wait", 6, claudeSample(0.054, {200}), AgentActivity::waiting, 5),
             sampled("processor time going backwards counts as none", 7, claudeSample(0.01, {200}),
                     AgentActivity::waiting, 5),
             // 0.0001 s over the 0.001 s that two samples at one instant count as.
             sampled("a second sample at the same instant", 7, claudeSample(0.0101, {200}), AgentActivity::working, 7),
         });
}

TEST(AgentActivityTrackerTest, OutputCountsOnlyWhenNewAndAtTheFloor) {
    AgentActivityTracker tracker;
    // Processor time grows by 0.01 s per second, above the floor of 0.005 but below the threshold
    // of 0.03, so after the first sample the output date alone decides each step.
    play(
        tracker,
        {
            sampled("first", 0, claudeSample(0, {}, 0), AgentActivity::waiting, std::nullopt),
            sampled("the same output date is not new", 1, claudeSample(0.01, {}, 0), AgentActivity::waiting,
                    std::nullopt),
            sampled("no output date keeps the last one", 2, claudeSample(0.02), AgentActivity::waiting, std::nullopt),
            sampled("still not newer than the kept one", 3, claudeSample(0.03, {}, 0), AgentActivity::waiting,
                    std::nullopt),
            sampled("an older output date is not new", 4, claudeSample(0.04, {}, -5), AgentActivity::waiting,
                    std::nullopt),
            // The kept date is the last sample's, even an older one.
            sampled("so the earlier date counts as new again", 5, claudeSample(0.05, {}, 0), AgentActivity::working, 5),
        });
    AgentActivityTracker floor;
    // With no earlier output date kept, the first one seen counts as new. The rate equals the
    // floor exactly, and equality is enough.
    play(floor,
         {
             sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
             sampled("rate 0.005 with new output works", 1, claudeSample(0.005, {}, 0.5), AgentActivity::working, 1),
         });
}

TEST(AgentActivityTrackerTest, WorkingReportHoldsForItsStickiness) {
    AgentActivityTracker tracker;
    // The report at 10 holds until just before 70. The sample at 69 still counts as work and so
    // moves last active to 69, without any load. At 70 the measurement finds no growth and last
    // active stays; at 71 the growth of 1 s in 1 s is far above the threshold.
    play(tracker, {
                      sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
                      hooked("working report", 10, AgentHookPhase::working, AgentActivity::working, 10),
                      sampled("59 s of zero load", 69, claudeSample(0), AgentActivity::working, 69),
                      sampled("from 60 s on the measurement rules", 70, claudeSample(0), AgentActivity::waiting, 69),
                      sampled("and it may work again", 71, claudeSample(1), AgentActivity::working, 71),
                  });
}

TEST(AgentActivityTrackerTest, TurnDoneWaitsUnderLoadUnlessChildrenChange) {
    AgentActivityTracker tracker;
    // The sample at 69 finds 99 s of processor time in the 68 s since the one at 1, well above the
    // threshold, and the session still waits. The finished turn sets last active to the time of
    // the report, 10, and the held sample leaves it there.
    play(tracker, {
                      sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
                      sampled("working", 1, claudeSample(1), AgentActivity::working, 1),
                      hooked("turn finished", 10, AgentHookPhase::turnDone, AgentActivity::waiting, 10),
                      sampled("high load within 60 s", 69, claudeSample(100), AgentActivity::waiting, 10),
                      sampled("after 60 s the load counts", 70, claudeSample(200), AgentActivity::working, 70),
                  });
    EXPECT_EQ(tracker.sessions().at(kPID).turnsFinished, 1);

    AgentActivityTracker children;
    // A change from no children to {300} outranks the report just 10 s after it, without any
    // processor time.
    play(children,
         {
             sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
             hooked("turn finished", 10, AgentHookPhase::turnDone, AgentActivity::waiting, 10),
             sampled("new children end the hold at once", 20, claudeSample(0, {300}), AgentActivity::working, 20),
         });
}

TEST(AgentActivityTrackerTest, SessionEndWaitsWithoutEndingOrCounting) {
    AgentActivityTracker tracker;
    // Unlike turnDone, a session end leaves last active at 1 and adds no finished turn. The
    // session becomes waiting rather than ended, since its process is still present in the passes.
    play(tracker, {
                      sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
                      sampled("working", 1, claudeSample(1), AgentActivity::working, 1),
                      hooked("session end", 10, AgentHookPhase::sessionEnd, AgentActivity::waiting, 1),
                      sampled("held under load", 30, claudeSample(50), AgentActivity::waiting, 1),
                  });
    const AgentSession& session = tracker.sessions().at(kPID);
    EXPECT_EQ(session.turnsFinished, 0);
    EXPECT_EQ(session.hookPhase, AgentHookPhase::sessionEnd);
}

TEST(AgentActivityTrackerTest, NeedsInputHoldsForThreeTrackerCooldowns) {
    AgentActivityTracker tracker;
    // The hold is 3 times 300 s, so it runs from 10 to just before 910. Load is ignored meanwhile,
    // and last active stays at the request instead of following the samples as it does under a
    // working report.
    play(tracker, {
                      sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
                      hooked("needs input", 10, AgentHookPhase::needsInput, AgentActivity::needsInput, 10),
                      sampled("any load, same children", 500, claudeSample(300), AgentActivity::needsInput, 10),
                      sampled("just before the hold ends", 909, claudeSample(600), AgentActivity::needsInput, 10),
                      sampled("the hold has passed", 910, claudeSample(900), AgentActivity::working, 910),
                  });
    // The detail outlasts the hold: passing 910 changes the measured activity, not the text of the
    // last report.
    EXPECT_EQ(tracker.sessions().at(kPID).hookDetail, "Allow Bash?");

    AgentActivityTracker shorter;
    // The hold follows this field: 3 times 60 s after the request at 10 ends it at 190.
    shorter.cooldown = 60;
    play(shorter, {
                      sampled("first", 0, claudeSample(0), AgentActivity::waiting, std::nullopt),
                      hooked("needs input", 10, AgentHookPhase::needsInput, AgentActivity::needsInput, 10),
                      sampled("held for 180 s", 189, claudeSample(0), AgentActivity::needsInput, 10),
                      sampled("then measured", 190, claudeSample(0), AgentActivity::waiting, 10),
                  });
}

TEST(AgentActivityTrackerTest, ChangedChildrenAnswerANeedsInputRequest) {
    AgentActivityTracker tracker;
    // The first sample already has a child, so the sets {201} and {201, 202} are compared, not
    // none with some. The tracker takes the change as the answer to the request, replaces the
    // phase with working and clears the detail.
    play(tracker, {
                      sampled("first", 0, claudeSample(0, {201}), AgentActivity::waiting, std::nullopt),
                      hooked("needs input", 10, AgentHookPhase::needsInput, AgentActivity::needsInput, 10),
                      sampled("new children", 40, claudeSample(0, {201, 202}), AgentActivity::working, 40),
                  });
    const AgentSession& session = tracker.sessions().at(kPID);
    EXPECT_EQ(session.hookPhase, AgentHookPhase::working);
    EXPECT_EQ(session.hookAt, trackerAt(40));
    EXPECT_EQ(session.hookDetail, std::nullopt);
    // The phase is now a working report dated at the change, so it holds for its stickiness.
    tracker.update({claudeSample(0, {201, 202})}, trackerAt(99));
    // 99 is 59 s after the change at 40 but 89 s after the request at 10. Load and children are
    // unchanged, so only the new report date keeps the session working.
    EXPECT_EQ(tracker.sessions().at(kPID).activity, AgentActivity::working);
}

TEST(AgentActivityTrackerTest, SamplesKeepTheFolderUnlessTheyHaveNone) {
    AgentActivityTracker tracker;
    tracker.update({claudeSample(0)}, trackerAt(0));
    AgentSample moved = claudeSample(0);
    moved.cwd = "/Users/u/web";
    tracker.update({moved}, trackerAt(5));
    EXPECT_EQ(tracker.sessions().at(kPID).cwd, "/Users/u/web");
    AgentSample unread = claudeSample(0);
    // A sample without a folder is not taken as a move, so the last known folder stays in place.
    unread.cwd.reset();
    tracker.update({unread}, trackerAt(10));
    EXPECT_EQ(tracker.sessions().at(kPID).cwd, "/Users/u/web");
}

TEST(AgentActivityTrackerTest, VanishedProcessesEndAndAreRemovedLater) {
    AgentActivityTracker tracker;
    // The process with pid 200 stays at zero load, so it has no last activity and yields no
    // holder; the holder counts below come from kPID alone.
    tracker.update({claudeSample(0), claudeSample(0, {}, std::nullopt, 200)}, trackerAt(0));
    tracker.update({claudeSample(1), claudeSample(0, {}, std::nullopt, 200)}, trackerAt(1));
    // Leaving kPID out of the pass ends it at 100. Its removal is timed from then, while the
    // expiry of its holder is timed from the last activity: 1 + 300 = 301.
    tracker.update({claudeSample(0, {}, std::nullopt, 200)}, trackerAt(100));

    const AgentSession& ended = tracker.sessions().at(kPID);
    EXPECT_EQ(ended.activity, AgentActivity::ended);
    EXPECT_EQ(ended.lastActive, trackerAt(1));
    // It still holds until its cool-down after the last activity.
    EXPECT_EQ(tracker.holders(kEnabled, trackerAt(300)).size(), 1U);
    EXPECT_TRUE(tracker.holders(kEnabled, trackerAt(301)).empty());

    // This pass is empty, so 200 ends as well. For kPID, 1000 - 100 is exactly 900 s; removal
    // takes more than that, which the pass at 1000.5 reaches.
    tracker.update({}, trackerAt(1000));
    EXPECT_EQ(tracker.sessions().at(200).activity, AgentActivity::ended);
    EXPECT_EQ(tracker.sessions().count(kPID), 1U) << "exactly 900 s after it ended it stays";
    tracker.update({}, trackerAt(1000.5));
    EXPECT_EQ(tracker.sessions().count(kPID), 0U);
    EXPECT_EQ(tracker.sessions().count(200), 1U) << "the other ended later, at 1000 s";
}

TEST(AgentActivityTrackerTest, AnEmptyPassEndsEveryLiveSession) {
    AgentActivityTracker tracker;
    tracker.update({claudeSample(0), claudeSample(0, {}, std::nullopt, 200)}, trackerAt(0));
    // An empty list counts as a full pass that found no processes, so it must not be skipped as if
    // there were nothing to do.
    tracker.update({}, trackerAt(5));
    for (const auto& [pid, session] : tracker.sessions()) {
        SCOPED_TRACE(pid);
        EXPECT_EQ(session.activity, AgentActivity::ended);
    }
}

TEST(AgentActivityTrackerTest, AReturningPidStartsANewSession) {
    AgentActivityTracker tracker;
    tracker.update({claudeSample(0)}, trackerAt(0));
    ASSERT_EQ(tracker.apply(hookEvent(AgentHookPhase::turnDone, 5)), kPID);
    ASSERT_EQ(tracker.sessions().at(kPID).turnsFinished, 1);

    AgentSample codex = claudeSample(0);
    codex.agentID = "codex";
    // The same pid with another agent is treated as a different process: the finished turn, the
    // hook phase and the first-seen time do not carry over.
    tracker.update({codex}, trackerAt(10));
    const AgentSession& replaced = tracker.sessions().at(kPID);
    EXPECT_EQ(replaced.agentID, "codex");
    EXPECT_EQ(replaced.turnsFinished, 0);
    EXPECT_EQ(replaced.firstSeen, trackerAt(10));
    EXPECT_EQ(replaced.hookPhase, std::nullopt);

    tracker.update({}, trackerAt(20));
    // Pid and agent are the same this time, but the old session has ended and is still stored. The
    // sample replaces it instead of reviving it.
    tracker.update({codex}, trackerAt(30));
    const AgentSession& restarted = tracker.sessions().at(kPID);
    EXPECT_EQ(restarted.activity, AgentActivity::waiting);
    EXPECT_EQ(restarted.firstSeen, trackerAt(30));
    EXPECT_EQ(restarted.lastActive, std::nullopt);
}

TEST(AgentActivityTrackerTest, EarlyEventsWaitForTheirSession) {
    AgentActivityTracker tracker;
    // With no session to match, apply returns std::nullopt and keeps the event for a later update.
    EXPECT_EQ(tracker.apply(hookEvent(AgentHookPhase::working, 0, {kPID})), std::nullopt);
    ASSERT_EQ(tracker.pending().size(), 1U);

    // The event is exactly 60 s old and still accepted. It is applied with its own date, so both
    // the report time and last active lie before the session's first sample. It also sets the
    // activity directly, although a working report no longer holds against a sample taken 60 s
    // after it.
    tracker.update({claudeSample(0)}, trackerAt(60));
    EXPECT_TRUE(tracker.pending().empty());
    const AgentSession& session = tracker.sessions().at(kPID);
    EXPECT_EQ(session.activity, AgentActivity::working);
    EXPECT_EQ(session.hookAt, trackerAt(0));
    EXPECT_EQ(session.lastActive, trackerAt(0));

    AgentActivityTracker late;
    late.apply(hookEvent(AgentHookPhase::working, 0, {kPID}));
    // Half a second more makes the event too old, so this update discards it and the new session
    // gets no phase.
    late.update({claudeSample(0)}, trackerAt(60.5));
    EXPECT_TRUE(late.pending().empty()) << "an event older than 60 s is dropped";
    EXPECT_EQ(late.sessions().at(kPID).hookPhase, std::nullopt);
}

TEST(AgentActivityTrackerTest, UnmatchedEventsKeepTheirOrderAcrossUpdates) {
    AgentActivityTracker tracker;
    tracker.apply(hookEvent(AgentHookPhase::working, 0, {}, std::nullopt, "gemini"));
    tracker.apply(hookEvent(AgentHookPhase::working, 1, {}, std::nullopt, "codex"));
    tracker.apply(hookEvent(AgentHookPhase::turnDone, 2, {}, std::nullopt, "gemini"));
    // The only session belongs to claude, so none of the three events finds a match, and all are
    // recent enough to stay. Their order carries meaning: for gemini, the finished turn came after
    // the working report.
    tracker.update({claudeSample(0)}, trackerAt(3));
    ASSERT_EQ(tracker.pending().size(), 3U);
    EXPECT_EQ(tracker.pending()[0].date, trackerAt(0));
    EXPECT_EQ(tracker.pending()[1].agentID, "codex");
    EXPECT_EQ(tracker.pending()[2].phase, AgentHookPhase::turnDone);
}

TEST(AgentActivityTrackerTest, PendingEventsAreCapped) {
    AgentActivityTracker tracker;
    // The 33 events span 16 s, well inside the 60 s limit, so only the cap can drop one. It drops
    // the oldest, at 0, which leaves 32 events from 0.5 to 16.
    for (int i = 0; i < 33; ++i) tracker.apply(hookEvent(AgentHookPhase::working, i * 0.5, {}, std::nullopt, "gemini"));
    ASSERT_EQ(tracker.pending().size(), AgentActivityTracker::maxPending);
    EXPECT_EQ(tracker.pending().front().date, trackerAt(0.5));
    EXPECT_EQ(tracker.pending().back().date, trackerAt(16));
}

TEST(AgentActivityTrackerTest, ANewPendingEventDropsThoseTooMuchOlder) {
    AgentActivityTracker tracker;
    tracker.apply(hookEvent(AgentHookPhase::working, 0, {}, std::nullopt, "gemini"));
    tracker.apply(hookEvent(AgentHookPhase::working, 10, {}, std::nullopt, "gemini"));
    // No update runs here: apply itself measures the waiting events against the date of the new
    // one. 70 - 0 is over 60 s and 70 - 10 is not.
    tracker.apply(hookEvent(AgentHookPhase::working, 70, {}, std::nullopt, "gemini"));
    ASSERT_EQ(tracker.pending().size(), 2U) << "exactly 60 s older stays";
    EXPECT_EQ(tracker.pending().front().date, trackerAt(10));
}

TEST(AgentActivityTrackerTest, MatchingEventsToSessions) {
    AgentActivityTracker tracker;
    AgentSample api = claudeSample(0, {}, std::nullopt, 10);
    AgentSample web = claudeSample(0, {}, std::nullopt, 20);
    web.cwd = "/Users/u/web";
    // This sample keeps the default folder, the same as api's, so the folder cannot tell 10 from
    // 30. The codex session 40 is in it too, but belongs to another agent.
    AgentSample sharedFolder = claudeSample(0, {}, std::nullopt, 30);
    AgentSample codex = claudeSample(0, {}, std::nullopt, 40);
    codex.agentID = "codex";
    AgentSample gone = claudeSample(0, {}, std::nullopt, 50);
    gone.cwd = "/Users/u/gone";
    tracker.update({api, web, sharedFolder, codex, gone}, trackerAt(0));
    // Leaving out 50 ends it but keeps it stored, so the rows can show that an ended session
    // matches neither by pid nor by folder.
    tracker.update({api, web, sharedFolder, codex}, trackerAt(1));

    struct Row {
        const char* name;
        std::vector<std::int32_t> pids;
        std::optional<std::string> cwd;
        std::string agentID;
        std::optional<std::int32_t> pid;
    };
    // Among live sessions of the event's agent, named pids come first, then the folder, then the
    // agent's only session. Pids are tried in the event's order: 99 is unknown, so 20 wins over
    // 10. A clue that leads nowhere does not stop the search: {50} names an ended session and the
    // folder then finds 20, and /elsewhere fits no session but codex has just one. With three live
    // claude sessions the last step cannot decide for claude.
    const Row rows[] = {
        {"the first named live session of its agent", {99, 20, 10}, std::nullopt, "claude", 20},
        {"named sessions of another agent do not count", {40, 10}, std::nullopt, "claude", 10},
        {"a named ended session does not count", {50}, "/Users/u/web", "claude", 20},
        {"the only session in its folder", {}, "/Users/u/web", "claude", 20},
        {"two sessions share the folder", {}, "/Users/u/api", "claude", std::nullopt},
        {"an ended session's folder", {}, "/Users/u/gone", "claude", std::nullopt},
        {"several sessions and no clue", {}, std::nullopt, "claude", std::nullopt},
        {"the only session of its agent", {}, "/elsewhere", "codex", 40},
        {"no session of its agent", {40}, std::nullopt, "gemini", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tracker.match(hookEvent(AgentHookPhase::working, 2, row.pids, row.cwd, row.agentID)), row.pid);
    }
}

TEST(AgentActivityTrackerTest, AnAmbiguousEventWaitsUntilItsSessionIsClear) {
    AgentActivityTracker tracker;
    const AgentSample first = claudeSample(0, {}, std::nullopt, 10);
    const AgentSample second = claudeSample(0, {}, std::nullopt, 20);
    tracker.update({first, second}, trackerAt(0));
    EXPECT_EQ(tracker.apply(hookEvent(AgentHookPhase::needsInput, 1, {}, "/Users/u/api")), std::nullopt);
    // This pass ends 20 before the waiting event is tried again; with both still live, the folder
    // would fit two sessions and the event would go on waiting. Now 10 is the only candidate and
    // takes over the request and its detail within the same update.
    tracker.update({first}, trackerAt(5));
    EXPECT_TRUE(tracker.pending().empty());
    EXPECT_EQ(tracker.sessions().at(10).activity, AgentActivity::needsInput);
    EXPECT_EQ(tracker.sessions().at(10).hookDetail, "Allow Bash?");
}

TEST(AgentActivityTrackerTest, AppliedEventsFillOnlyAMissingFolder) {
    AgentActivityTracker tracker;
    AgentSample unread = claudeSample(0);
    unread.cwd.reset();
    tracker.update({unread}, trackerAt(0));
    // The session has no folder to compare, so the event matches it as the agent's only session
    // and then supplies the folder. The next event matches in the same way in spite of its other
    // folder, but a known folder is not overwritten by events, only by samples.
    tracker.apply(hookEvent(AgentHookPhase::working, 1, {}, "/Users/u/from-hook"));
    EXPECT_EQ(tracker.sessions().at(kPID).cwd, "/Users/u/from-hook");
    tracker.apply(hookEvent(AgentHookPhase::working, 2, {}, "/Users/u/other"));
    EXPECT_EQ(tracker.sessions().at(kPID).cwd, "/Users/u/from-hook");
}

TEST(AgentActivityTrackerTest, DetailIsKeptOnlyForNeedsInput) {
    AgentActivityTracker tracker;
    tracker.update({claudeSample(0)}, trackerAt(0));
    tracker.apply(hookEvent(AgentHookPhase::needsInput, 1));
    EXPECT_EQ(tracker.sessions().at(kPID).hookDetail, "Allow Bash?");
    AgentHookEvent working = hookEvent(AgentHookPhase::working, 2);
    // hookEvent gives working events no detail, so one is set by hand to show that the tracker
    // itself discards it.
    working.detail = "stray";
    tracker.apply(working);
    EXPECT_EQ(tracker.sessions().at(kPID).hookDetail, std::nullopt);
}

TEST(AgentActivityTrackerTest, PollInterval) {
    AgentActivityTracker tracker;
    // The longer interval applies while there is no live session to watch, the shorter one as soon
    // as there is.
    EXPECT_EQ(tracker.pollInterval(), 15);
    tracker.update({claudeSample(0)}, trackerAt(0));
    EXPECT_EQ(tracker.pollInterval(), 5);
    // The session is still stored after this pass, but an ended session does not count as live, so
    // the interval goes back to 15.
    tracker.update({}, trackerAt(5));
    EXPECT_EQ(tracker.pollInterval(), 15);
}

TEST(AgentActivityTrackerTest, SessionOrderAndNeedsInputOrder) {
    AgentActivityTracker tracker;
    const auto sample = [](std::int32_t pid) { return claudeSample(0, {}, std::nullopt, pid); };
    tracker.update({sample(30), sample(20)}, trackerAt(0));
    tracker.update({sample(30), sample(20), sample(10)}, trackerAt(5));
    // Leaving out 20 ends it, so the list puts it behind the live sessions although it is among
    // the first seen.
    tracker.update({sample(30), sample(10), sample(5)}, trackerAt(8));
    // 20 ended; 30 and 20 were first seen together, 10 later, 5 last.
    EXPECT_EQ(pidsOf(tracker.list()), (std::vector<std::int32_t>{30, 10, 5, 20}));

    // needingInput sorts by the time of the request, not by the order of the calls: 30 asked at 7
    // and comes first. 5 and 10 both asked at 9, and the lower pid goes ahead although 10 was seen
    // earlier and applied first.
    tracker.apply(hookEvent(AgentHookPhase::needsInput, 9, {10}));
    tracker.apply(hookEvent(AgentHookPhase::needsInput, 9, {5}));
    tracker.apply(hookEvent(AgentHookPhase::needsInput, 7, {30}));
    EXPECT_EQ(pidsOf(tracker.needingInput()), (std::vector<std::int32_t>{30, 5, 10}));
}

TEST(AgentActivityTrackerTest, Holders) {
    AgentActivityTracker tracker;
    tracker.update({claudeSample(0)}, trackerAt(0));
    EXPECT_TRUE(tracker.holders(kEnabled, trackerAt(0)).empty()) << "a first sample has no last activity";
    // 1 s of processor time in 10 s is a rate of 0.1, so the session works and last active becomes
    // 10. The expiry is then 10 + 300 = 310.
    tracker.update({claudeSample(1)}, trackerAt(10));

    const auto holders = tracker.holders(kEnabled, trackerAt(20));
    ASSERT_EQ(holders.size(), 1U);
    // The holder starts when the session was first seen, not when it last worked. Its label shows
    // only the last part of the folder /Users/u/api.
    EXPECT_EQ(holders[0], (Holder{.id = "agent.100",
                                  .kind = HolderKind::agent,
                                  .label = "Claude Code working in api",
                                  .start = trackerAt(0),
                                  .expiry = trackerAt(310),
                                  .wantsDisplay = false,
                                  .duration = std::nullopt}));
    EXPECT_TRUE(tracker.holders(kEnabled, trackerAt(310)).empty()) << "the expiry itself has passed";

    struct Row {
        const char* name;
        AgentSettings settings;
        std::optional<double> expiry;
    };
    // Last active is 10 in all rows, so the settings alone decide the expiry: a cool-down of 0 is
    // raised to one minute and gives 10 + 60 = 70, and 15 minutes give 10 + 900 = 910. An agent
    // without an entry in tracking is held, just as if its entry said hold.
    const Row rows[] = {
        {"agents switched off", {.enabled = false}, std::nullopt},
        {"track only", {.enabled = true, .tracking = {{"claude", AgentTracking::trackOnly}}}, std::nullopt},
        {"ignored", {.enabled = true, .tracking = {{"claude", AgentTracking::ignore}}}, std::nullopt},
        {"another agent's choice", {.enabled = true, .tracking = {{"codex", AgentTracking::ignore}}}, 310},
        {"a stored hold", {.enabled = true, .tracking = {{"claude", AgentTracking::hold}}}, 310},
        {"a cool-down of 0 counts as one minute", {.enabled = true, .cooldownMinutes = 0}, 70},
        {"15 minutes", {.enabled = true, .cooldownMinutes = 15}, 910},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The query at 20 comes before the earliest expiry, 70, so an empty result stems from the
        // settings and not from time running out.
        const auto made = tracker.holders(row.settings, trackerAt(20));
        ASSERT_EQ(made.size(), row.expiry ? 1U : 0U);
        if (row.expiry) {
            EXPECT_EQ(made[0].expiry, trackerAt(*row.expiry));
        }
    }
}

TEST(AgentActivityTrackerTest, NeedsInputHoldersExpireByTheSettingsCooldown) {
    AgentActivityTracker tracker;
    tracker.cooldown = 60;  // the tracker's own cool-down: a needs-input report holds for 180 s
    tracker.update({claudeSample(0)}, trackerAt(0));
    tracker.apply(hookEvent(AgentHookPhase::needsInput, 10));
    // 100 is still within the tracker's own hold, which runs from 10 to just before 190, so the
    // session keeps asking for input.
    tracker.update({claudeSample(0)}, trackerAt(100));
    ASSERT_EQ(tracker.sessions().at(kPID).activity, AgentActivity::needsInput);
    // The holder counts three of the settings' five-minute cool-downs from the request.
    const auto holding = tracker.holders(kEnabled, trackerAt(100));
    ASSERT_EQ(holding.size(), 1U);
    EXPECT_EQ(holding[0].expiry, trackerAt(910));
    EXPECT_EQ(holding[0].label, "Claude Code needs you in api");

    // At 200 the tracker's hold is over and zero load makes the session wait. The holder then
    // counts a single cool-down from last active, still 10, so its expiry falls back from 910 to
    // 310.
    tracker.update({claudeSample(0)}, trackerAt(200));
    ASSERT_EQ(tracker.sessions().at(kPID).activity, AgentActivity::waiting);
    const auto waiting = tracker.holders(kEnabled, trackerAt(200));
    ASSERT_EQ(waiting.size(), 1U);
    EXPECT_EQ(waiting[0].expiry, trackerAt(310));
}

TEST(AgentActivityTrackerTest, HoldersFollowTheSessionOrder) {
    AgentActivityTracker tracker;
    const auto busy = [](std::int32_t pid, double cpu) { return claudeSample(cpu, {}, std::nullopt, pid); };
    tracker.update({busy(30, 0)}, trackerAt(0));
    // 30 works in this pass and 10 appears; in the next one 10 works and 30 ends. Both were active
    // within the cool-down, so both still yield holders at 3, and only the order is in question.
    tracker.update({busy(30, 1), busy(10, 0)}, trackerAt(1));
    tracker.update({busy(10, 1)}, trackerAt(2));
    std::vector<std::string> ids;
    for (const Holder& holder : tracker.holders(kEnabled, trackerAt(3))) ids.push_back(holder.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"agent.10", "agent.30"})) << "the ended session comes last";
}
