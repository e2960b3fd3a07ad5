/*
 * Checks when an event hook may run again. allow() gets the trigger, an optional session and the
 * time of the event, and compares that time with its last allowed runs, so no test has to wait.
 * Two limits apply together: 10 seconds per trigger and 60 seconds per session. Only an allowed
 * call changes the state, which makes the order of the steps in a timeline matter.
 */
#include "BeamwispKit/EventHooks/EventHookThrottle.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

namespace {

using Trigger = EventHookTrigger;

// One event in a timeline. Without a session only the trigger limit applies.
struct ThrottleStep {
    const char* name;
    double at;  // seconds after the first event
    EventHookTrigger trigger;
    std::optional<std::string> session;
    bool allowed;
};

// Feeds the steps in order to a single throttle, so each answer depends on the runs allowed before
// it.
void expectTimeline(std::initializer_list<ThrottleStep> steps) {
    EventHookThrottle throttle;
    // Only the distances from this start matter to the results.
    const Date start{740000000};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The view points into the step's own string, which lives as long as the list of steps, so
        // it stays valid during the call.
        const auto session = step.session ? std::optional<std::string_view>(*step.session) : std::nullopt;
        EXPECT_EQ(throttle.allow(step.trigger, session, start.adding(step.at)), step.allowed);
    }
}

}  // namespace

TEST(EventHookThrottleTest, StartsWithTenSecondsPerTriggerAndAMinutePerSession) {
    const EventHookThrottle throttle;
    EXPECT_EQ(throttle.interval, 10);
    EXPECT_EQ(throttle.perSession, 60);
    EXPECT_TRUE(throttle.lastRun.empty());
    EXPECT_TRUE(throttle.lastSession.empty());
}

TEST(EventHookThrottleTest, TenSecondsBetweenRunsOfOneTrigger) {
    // The limit ends at exactly 10 seconds: 9.9 is refused and 10 is allowed. The run at 10 then
    // becomes the new start, so 19 is only 9 seconds later and is refused.
    expectTimeline({
        {"first run", 0, Trigger::sessionStarted, std::nullopt, true},
        {"just under ten seconds later", 9.9, Trigger::sessionStarted, std::nullopt, false},
        {"another trigger is not held back", 9.9, Trigger::safetyPaused, std::nullopt, true},
        // The refused run at 9.9 s was not recorded, so the interval still counts from 0 s.
        {"exactly ten seconds after the last run", 10, Trigger::sessionStarted, std::nullopt, true},
        {"counted from the newest run", 19, Trigger::sessionStarted, std::nullopt, false},
    });
}

TEST(EventHookThrottleTest, AMinuteBetweenRunsForOneSessionWhateverTheTrigger) {
    // At 30 seconds safetyPaused has never run, so only the session holds it back. At 45 the
    // trigger limit is long over, but the session still has 15 seconds to go.
    expectTimeline({
        {"first run for the session", 0, Trigger::agentFinished, "agent.42", true},
        {"same session, other trigger, half a minute on", 30, Trigger::safetyPaused, "agent.42", false},
        {"same session, same trigger", 45, Trigger::agentFinished, "agent.42", false},
        {"a minute after the session's run", 60, Trigger::agentFinished, "agent.42", true},
    });
}

TEST(EventHookThrottleTest, OtherSessionsOfOneTriggerStillWaitForTheTriggerInterval) {
    // At 5 seconds agent.2 has no run of its own and is refused because of the trigger. At 30 it
    // is the other way round: the trigger is free after 20 seconds, but the session is not.
    expectTimeline({
        {"first session", 0, Trigger::agentFinished, "agent.1", true},
        {"second session within ten seconds", 5, Trigger::agentFinished, "agent.2", false},
        {"second session after the trigger interval", 10, Trigger::agentFinished, "agent.2", true},
        // agent.2 was refused at 5 s without being recorded; it ran at 10 s.
        {"second session again within its minute", 30, Trigger::agentFinished, "agent.2", false},
    });
}

TEST(EventHookThrottleTest, AnAllowedRunForgetsSessionsOlderThanAMinute) {
    EventHookThrottle throttle;
    const Date start{740000000};
    EXPECT_TRUE(throttle.allow(Trigger::agentFinished, "agent.1", start));
    EXPECT_TRUE(throttle.allow(Trigger::safetyPaused, "agent.2", start.adding(30)));
    EXPECT_EQ(throttle.lastSession.size(), 2u);
    // This run has no session of its own but still clears old ones: agent.1 is exactly 60 seconds
    // old and goes, agent.2 is 30 seconds old and stays. The trigger times are not cleared, so
    // lastRun holds all three.
    EXPECT_TRUE(throttle.allow(Trigger::sessionStarted, std::nullopt, start.adding(60)));
    ASSERT_EQ(throttle.lastSession.size(), 1u);
    EXPECT_TRUE(throttle.lastSession.contains("agent.2"));
    EXPECT_EQ(throttle.lastRun.size(), 3u);
    EXPECT_EQ(throttle.lastRun.at(Trigger::sessionStarted), start.adding(60));
}

TEST(EventHookThrottleTest, ARefusedEventRecordsNothing) {
    EventHookThrottle throttle;
    const Date start{740000000};
    EXPECT_TRUE(throttle.allow(Trigger::agentFinished, "agent.1", start));
    // A copy of the state to compare with, taken before the refused call.
    const EventHookThrottle before = throttle;
    // safetyPaused has not run yet, so the refusal comes from the session limit alone. Neither map
    // may change, or the refused event would delay later ones.
    EXPECT_FALSE(throttle.allow(Trigger::safetyPaused, "agent.1", start.adding(20)));
    EXPECT_EQ(throttle.lastRun, before.lastRun);
    EXPECT_EQ(throttle.lastSession, before.lastSession);
}
