/*
 * Exercises EventHookCenter against a running keep-awake model and hand-built agent sessions,
 * checking which hook commands reach a recording runner and with what text. Actions travel through
 * the stored defaults and model changes through the main queue, so either takes effect only once
 * the queue has been settled. Agent turns take a shorter path: they are handed straight to the
 * centre, and a run is recorded before the call returns. Runs are rate limited by the test clock,
 * so several waits exist to rule that limit out as the cause of a silent hook.
 */
#include "Beamwisp/Services/Sessions/EventHookCenter.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"

#include "support/Beamwisp/RecordingSessionServices.hpp"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Environment = HookRunning::Environment;
using test::RecordingRunner;

// The event hooks over a keep-awake model whose services record, with a clock and a main queue
// that move only when the test moves them; the states are the model's own, brought about as the
// user and the machine would.
class EventHookCenterTest : public test::KeepAwakeModelFixture {
protected:
    RecordingRunner runner;
    // Declared after the runner it is given, so the centre is destroyed first.
    std::unique_ptr<EventHookCenter> hooks;

    void SetUp() override { started(); }

    // Left out of SetUp so that a test can first store raw settings or bring the model up again
    // with another power reading. The closing settle lets the centre finish its start before
    // anything is changed.
    EventHookCenter& startHooks() {
        hooks = std::make_unique<EventHookCenter>(*defaults, EventHookCenter::Surroundings{clock, queue, runner});
        hooks->start(*model);
        settle();
        return *hooks;
    }
    // Replaces the whole stored set, so a trigger missing from the map loses its action and an
    // empty map removes them all. The centre learns of the write through the queue, hence the
    // settle.
    void configure(std::map<EventHookTrigger, EventHookAction> actions) {
        EventHookSettings{std::move(actions)}.write(*defaults);
        settle();
    }
    void configureShell(EventHookTrigger trigger, std::string command = "say-it") {
        configure({{trigger, EventHookAction(EndHook::shell, std::move(command))}});
    }
    void startSession() {
        model->start(AwakeDuration::minutes(60));
        settle();
    }
    void stopSession() {
        model->removeHolder(*model->manualHolder(), true);
        settle();
    }

    // Only the tracker makes sessions; the fields that matter here are set by hand.
    static AgentSession agent(int pid, std::string agentID, std::optional<std::string> cwd, int turns = 0) {
        // A fresh tracker for each call, so the sample is its first reading and no earlier turns
        // or sessions carry over.
        AgentActivityTracker tracker;
        tracker.update({AgentSample{.pid = pid, .agentID = agentID, .cwd = std::move(cwd)}},
                       test::utcDate("2024-06-14T08:00:00Z"));
        AgentSession session = tracker.sessions().at(pid);
        session.turnsFinished = turns;
        return session;
    }
    // The session's turn count went up by one.
    void finishTurn(const AgentSession& session) {
        // Works on a copy and leaves the caller's session as it was, so the same session can be
        // finished repeatedly, each call showing the same growth by one.
        AgentSession after = session;
        ++after.turnsFinished;
        hooks->agentSessionsChanged({session}, {after});
    }
};

TEST_F(EventHookCenterTest, ASessionFromIdleFiresSessionStartedOnceWithItsLabel) {
    startHooks();
    configureShell(EventHookTrigger::sessionStarted, "  notify-send started \n");
    startSession();
    ASSERT_EQ(runner.runs.size(), 1u);
    const auto& run = runner.runs[0];
    const std::string label = model->manualHolder()->label;
    EXPECT_EQ(run.kind, EndHook::shell);
    EXPECT_EQ(run.value, "notify-send started");
    EXPECT_EQ(run.reason, label);
    // Outside text reaches the command only through its environment.
    EXPECT_EQ(run.environment, (Environment{{"BEAMWISP_EVENT", "session-started"}, {"BEAMWISP_REASON", label}}));

    // A second holder takes the model from awake to awake, which is no start. The minute's wait
    // outlasts the ten-second limit, so the limit cannot account for the missing run.
    addRule();
    pass(60);
    EXPECT_EQ(runner.runs.size(), 1u);
}

TEST_F(EventHookCenterTest, ABatteryPauseFiresSafetyPausedAndItsEndNothing) {
    power.reading = test::unplugged(50);
    started();
    startHooks();
    configure({{EventHookTrigger::sessionStarted, EventHookAction(EndHook::shell, "started")},
               {EventHookTrigger::safetyPaused, EventHookAction(EndHook::shortcut, "Paused")}});
    startSession();
    power.change(test::unplugged(10));
    settle();
    ASSERT_THAT(runner.events(), ElementsAre("session-started", "safety-paused"));
    EXPECT_EQ(runner.runs[1].kind, EndHook::shortcut);
    EXPECT_EQ(runner.runs[1].reason, "Paused at 10% battery. Will resume when you plug in.");

    // Twenty seconds clear the limit on session starts, so the silence after the resume shows that
    // leaving a pause is not a start.
    pass(20);
    power.change(PowerReading{true, false, 10});
    settle();
    ASSERT_TRUE(model->state().isAwake());
    EXPECT_EQ(runner.runs.size(), 2u);
}

TEST_F(EventHookCenterTest, StartsWithinTenSecondsRunTheCommandOnce) {
    startHooks();
    configureShell(EventHookTrigger::sessionStarted);
    startSession();
    stopSession();
    pass(5);
    startSession();
    EXPECT_EQ(runner.runs.size(), 1u);
    stopSession();
    // Now 12 s after the run at 0 and 7 s after the suppressed start at 5. The third start runs,
    // so the window counts from the last run and a suppressed start does not extend it.
    pass(7);
    startSession();
    EXPECT_EQ(runner.runs.size(), 2u);
}

TEST_F(EventHookCenterTest, TwoChangesInOneTurnCountAsOne) {
    startHooks();
    configureShell(EventHookTrigger::sessionStarted);
    // Started and stopped before the loop turns: idle to idle, nothing seen.
    model->start(AwakeDuration::minutes(60));
    model->removeHolder(*model->manualHolder(), true);
    settle();
    EXPECT_THAT(runner.runs, IsEmpty());

    // Idle, awake and awake again within one turn: one start, told with the state found then.
    model->start(AwakeDuration::minutes(60));
    addRule();
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].reason, model->manualHolder()->label + " + 1 more");
}

TEST_F(EventHookCenterTest, ConfiguringTheFirstActionWhileAwakeFiresNothing) {
    startHooks();
    startSession();
    configureShell(EventHookTrigger::sessionStarted);
    // The next change is measured from the state found when the action came, not from the idle
    // state the centre started with.
    addRule();
    pass(30);
    EXPECT_THAT(runner.runs, IsEmpty());
    // The rule's holder must go along with the manual one: while either remains the model stays
    // awake, and the later start would not leave idle.
    model->removeHolder(model->state().holders().back(), false);
    stopSession();
    ASSERT_EQ(model->state(), KeepAwakeState::idle());
    pass(30);
    startSession();
    EXPECT_EQ(runner.runs.size(), 1u);
}

TEST_F(EventHookCenterTest, ActionsThatRunNothingCountAsNotConfigured) {
    struct Case {
        const char* name;
        EventHookAction action;
    };
    const Case cases[] = {
        {"a command of spaces", EventHookAction(EndHook::shell, "   \n ")},
        {"kind none", EventHookAction(EndHook::none, "say-it")},
        {"a kind from a later version", EventHookAction("automator", "say-it")},
    };
    startHooks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure({{EventHookTrigger::sessionStarted, c.action}, {EventHookTrigger::agentFinished, c.action}});
        startSession();
        finishTurn(agent(7, "claude", "/work/api"));
        EXPECT_THAT(runner.runs, IsEmpty());
        stopSession();
        // Moves the next session start past the ten-second window, so throttling could not be what
        // keeps it silent.
        pass(11);
    }
}

TEST_F(EventHookCenterTest, AStoredMemberThatCannotBeReadLeavesTheOthers) {
    // The first member lacks its value, the second is a number instead of an object, and only the
    // third is whole.
    const std::string text = R"({"session-started":{"kind":"shell"},"safety-paused":7,)"
                             R"("agent-finished":{"kind":"shell","value":"done"}})";
    defaults->set(BeamwispDefaults::eventHooks, Data(text.begin(), text.end()));
    startHooks();
    startSession();
    finishTurn(agent(7, "claude", "/work/api"));
    EXPECT_THAT(runner.events(), ElementsAre("agent-finished"));
}

TEST_F(EventHookCenterTest, AgentsAreThrottledPerTriggerAndPerSession) {
    startHooks();
    configureShell(EventHookTrigger::agentFinished);
    const AgentSession first = agent(1, "claude", "/work/api");
    const AgentSession second = agent(2, "codex", "/work/web");
    struct Step {
        const char* name;
        double after;  // seconds since the step before
        const AgentSession& session;
        bool runs;
    };
    // Two limits overlap: ten seconds between runs of the trigger, and a minute between runs for
    // one session. Finishes fall at 0, 5, 11, 22 and 62 s. At 22 the trigger is free again, but
    // the first agent ran only 22 s ago; at 62 its minute is over. Suppressed finishes start no
    // window, or the second agent would be refused at 11 and the first at 62.
    const Step steps[] = {
        {"the first finish", 0, first, true},
        {"another agent within 10 s", 5, second, false},
        {"that agent after 10 s", 6, second, true},
        {"the first again within its minute", 11, first, false},
        {"the first after its minute", 40, first, true},
    };
    std::size_t expected = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        pass(step.after);
        finishTurn(step.session);
        if (step.runs) ++expected;
        EXPECT_EQ(runner.runs.size(), expected);
    }
}

TEST_F(EventHookCenterTest, AnAgentsNameAndFolderReachTheCommandAsVariables) {
    struct Case {
        const char* name;
        AgentSession session;
        Environment environment;
    };
    const Case cases[] = {
        {"a catalogued agent in a folder",
         agent(1, "claude", "/home/u/src/api-server"),
         {{"BEAMWISP_EVENT", "agent-finished"},
          {"BEAMWISP_REASON", "Claude Code waiting in api-server"},
          {"BEAMWISP_AGENT", "Claude Code"},
          {"BEAMWISP_FOLDER", "api-server"}}},
        {"an agent the catalogue lacks, without a folder",
         agent(2, "mystery-bot", std::nullopt),
         {{"BEAMWISP_EVENT", "agent-finished"},
          {"BEAMWISP_REASON", "mystery-bot waiting"},
          {"BEAMWISP_AGENT", "mystery-bot"}}},
    };
    startHooks();
    configureShell(EventHookTrigger::agentFinished);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runner.runs.clear();
        finishTurn(c.session);
        ASSERT_EQ(runner.runs.size(), 1u);
        // The whole map is compared, so a BEAMWISP_FOLDER entry for the agent without a folder
        // would fail, even an empty one.
        EXPECT_EQ(runner.runs[0].environment, c.environment);
        EXPECT_EQ(runner.runs[0].reason, c.environment.at("BEAMWISP_REASON"));
        pass(11);
    }
}

TEST_F(EventHookCenterTest, OnlySessionsThatFinishedATurnFire) {
    startHooks();
    configureShell(EventHookTrigger::agentFinished);
    const AgentSession known = agent(1, "claude", "/work/a", 2);
    AgentSession advanced = known;
    advanced.turnsFinished = 3;
    // Repeated ids in the old list: the first reading counts, so the count did not grow.
    AgentSession repeated = agent(1, "claude", "/work/a", 3);
    // Pid 1 reads 3 and then 2 in the old list and 3 in the new one. Were the later reading used,
    // 2 to 3 would pass for a finished turn.
    hooks->agentSessionsChanged({repeated, known}, {advanced});
    EXPECT_THAT(runner.runs, IsEmpty());
    // A session with no earlier reading has finished nothing.
    hooks->agentSessionsChanged({}, {advanced});
    EXPECT_THAT(runner.runs, IsEmpty());
    // Pid 5 is new and stays silent, while pid 1 goes from 2 to 3 and runs. The clock has not
    // moved since the silent calls, so they took up no part of the limit.
    hooks->agentSessionsChanged({known}, {agent(5, "codex", "/w"), advanced});
    EXPECT_EQ(runner.runs.size(), 1u);
}

TEST_F(EventHookCenterTest, TheReasonOfAChangeOfState) {
    const Date at = now();
    const auto holder = [&](const char* label) {
        return Holder{label, HolderKind::manual, label, at, std::nullopt, false, std::nullopt};
    };
    const auto lowBattery = SafetyReason::lowBattery(10);
    struct Case {
        const char* name;
        EventHookTrigger trigger;
        KeepAwakeState state;
        const char* reason;
    };
    // The text is the first holder's label plus a count of the rest, so A, B and C give "A + 2
    // more". The trigger decides whether a pause is mentioned: asked for sessionStarted, a paused
    // state still yields its holder's label.
    const Case cases[] = {
        {"no holders", EventHookTrigger::sessionStarted, KeepAwakeState::awake({}, false), ""},
        {"one holder", EventHookTrigger::sessionStarted, KeepAwakeState::awake({holder("A")}, false), "A"},
        {"three holders", EventHookTrigger::sessionStarted,
         KeepAwakeState::awake({holder("A"), holder("B"), holder("C")}, false), "A + 2 more"},
        {"a pause", EventHookTrigger::safetyPaused, KeepAwakeState::paused(lowBattery, {holder("A")}),
         "Paused at 10% battery. Will resume when you plug in."},
        {"a pause asked of another trigger", EventHookTrigger::sessionStarted,
         KeepAwakeState::paused(lowBattery, {holder("A")}), "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventHookCenter::reason(c.trigger, c.state), c.reason);
    }
}

TEST_F(EventHookCenterTest, AfterStopTheStateIsNoLongerFollowed) {
    startHooks();
    configureShell(EventHookTrigger::sessionStarted);
    model->start(AwakeDuration::minutes(60));
    // The session's change is still waiting in the queue here; stopping must keep it from being
    // acted on when the queue turns.
    hooks->stop();
    settle();
    EXPECT_THAT(runner.runs, IsEmpty());
    // A change of settings after stop is not read either.
    configureShell(EventHookTrigger::sessionStarted, "other");
    // The defaults now hold "other", yet the centre keeps the settings it last read.
    EXPECT_EQ(hooks->settings().action(EventHookTrigger::sessionStarted).value, "say-it");
}

TEST_F(EventHookCenterTest, RemovingTheLastActionLetsTheStateGoAndAddingItAgainStartsAfresh) {
    startHooks();
    configureShell(EventHookTrigger::sessionStarted);
    configure({});
    startSession();
    stopSession();
    startSession();
    EXPECT_THAT(runner.runs, IsEmpty());
    // Idle again before the action returns, because the state found at that moment is the one the
    // next start is measured from.
    stopSession();
    configureShell(EventHookTrigger::sessionStarted);
    startSession();
    EXPECT_EQ(runner.runs.size(), 1u);
}

}  // namespace
}  // namespace beamwisp
