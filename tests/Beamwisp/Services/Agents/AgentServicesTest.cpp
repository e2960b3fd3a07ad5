/*
 * Exercises the agent services as one piece, with time, idleness, away events and the process
 * table under the test's control. A test sets the switches and processes first, then starts the
 * services, which settles the queues so that the first sample is in. From there it feeds hook
 * events or away events directly, or lets time pass in sampling steps, and reads the outcome from
 * the away tracker, the agent watch and the recording fakes. The central path is the absence:
 * enough idleness opens it, a finished turn is recorded into it, and the user's return turns it
 * into a recap.
 */
#include "Beamwisp/Services/Agents/AgentServices.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Idle/IdleTimeReader.hpp"
#include "support/Beamwisp/FakeAgentSampler.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingSessionServices.hpp"
#include "support/Beamwisp/TimeInStep.hpp"
#include "support/Linux/FakeIdleService.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* recapID = AgentServices::recapIdentifier;

// The agent watch's own reader, on its sampling queue: it asks the test's idle source.
class ForwardedIdleTime final : public InputIdleTime {
public:
    explicit ForwardedIdleTime(InputIdleTime& source) : m_source(source) {}
    // Passes each question on and caches nothing, so a test that changes the idle time reaches
    // readers already handed to the services.
    std::optional<double> secondsSinceLastInput() override { return m_source.secondsSinceLastInput(); }

private:
    InputIdleTime& m_source;
};

// Process 100 and the folder match the AgentSample that tests put in the process table. That match
// lets an event apply to a session already tracked.
AgentHookEvent claudeEvent(AgentHookPhase phase, Date at) {
    return AgentHookEvent{.agentID = "claude",
                          .phase = phase,
                          .detail = std::nullopt,
                          .cwd = "/home/tester/api",
                          .pids = {100},
                          .date = at};
}

// The agent services over a keep-awake model whose services record, with recording stand-ins for
// the away events, the idle time, notifications, wakes, hooks and the process table, clocks and a
// main queue that move only when the test moves them, and their files in a temporary folder. The
// idle time is read on the agent watch's sampling queue, through a reader of its own.
class AgentServicesTest : public test::KeepAwakeModelFixture {
protected:
    test::TemporaryFolder folder;
    test::FakeWakes wakes;
    test::RecordingRunner runner;
    test::RecordingAwayEvents awayEvents;
    test::RecordingFiles files;
    test::FakeAgentSampler processes;
    // make() copies this pointer into the surroundings and into the reader factory, so a test that
    // wants another source sets it before make() or startServices().
    InputIdleTime* idleSource = &idle;
    test::ManualTiming sampleTiming;
    // Built from sampleTiming, so it is declared after it.
    test::TimeInStep time{clock, sampleTiming};
    // Declared last so that it is destroyed first, while the fakes and the folder above still
    // exist.
    std::unique_ptr<AgentServices> services;

    void SetUp() override { started(); }

    // Only constructs. Nothing is sampled or watched until start(), and settleAll() and
    // passPolling() need this to have run because they dereference services.
    AgentServices& make() {
        services = std::make_unique<AgentServices>(
            *defaults,
            AgentServices::Surroundings{
                .clock = clock,
                .alarms = clock,
                .mainQueue = queue,
                .wakes = wakes,
                .hookRunner = runner,
                .awayEvents = awayEvents,
                .files = files,
                .sampler = processes.sampler(),
                .idleTime = idleSource,
                .sampleIdleTime = [source = idleSource] { return std::make_unique<ForwardedIdleTime>(*source); },
                .sampleTiming = sampleTiming,
                .notifications = &notifications,
            },
            AgentServices::Stores{
                .activity = std::make_shared<ActivityStore>(folder.path() / "Activity",
                                                            Calendar(TimeZone::utc(), Locale("en_US"))),
                .hookInstaller = AgentHookConnections::installer(folder.path(), folder.path() / "data",
                                                                 "/opt/beamwisp/beamwisp", TimeZone::utc()),
            });
        return *services;
    }
    AgentServices& startServices() {
        make().start(*model);
        settleAll();
        return *services;
    }
    // The switches are plain preferences: set before the start they decide what starts, and set
    // afterwards they need settleAll() before their effect is checked. The notify switch also
    // governs whether a recap becomes a notification.
    void setAgents(bool enabled, bool recap = true, bool notify = false) {
        defaults->set(BeamwispDefaults::agentsEnabled, enabled);
        defaults->set(BeamwispDefaults::agentsRecap, recap);
        defaults->set(BeamwispDefaults::agentsNotify, notify);
    }
    // Every worker queue and the main loop, until none has work.
    void settleAll() {
        // Draining the main queue can give the workers new tasks and the other way round, so one
        // pass is not enough. The limit of 50 turns makes an endless exchange fail instead of
        // hanging the test.
        for (int turn = 0; turn < 50; ++turn) {
            services->agents().sampleQueue().drain();
            services->activity().fileQueue().drain();
            services->hooks().queue().drain();
            // Checked after the workers have drained, since they may just have posted here. An
            // empty main queue at this point means that no side has anything left to hand over.
            if (queue.pendingCount() == 0) return;
            queue.drain();
        }
        // FAIL returns from this function only; the test body carries on, marked as failed.
        FAIL() << "the queues keep feeding each other";
    }
    // Time passes; each agent sample that falls due is taken, and the idle check follows it.
    void passPolling(double seconds) {
        time.pass(services->agents().sampleQueue(), seconds, [this] { settleAll(); });
    }
    bool away() const { return services->away().tracker().isAway(); }
    // Counts requests over the whole test, because notifications.added keeps earlier ones. A recap
    // that replaced another therefore gives two here.
    std::vector<NotificationRequest> recapsAdded() const {
        std::vector<NotificationRequest> recaps;
        std::copy_if(notifications.added.begin(), notifications.added.end(), std::back_inserter(recaps),
                     [](const NotificationRequest& request) { return request.identifier == recapID; });
        return recaps;
    }
    // 30 minutes without input open an absence. Idleness grows with time: after input, or no
    // answer, the desktop is asked again only once 30 minutes could have passed, or a while.
    void idleUntilAway() {
        idle.seconds = 1800;
        // Does not assert, so callers check away() themselves. The steps are needed because the
        // last reading may have been low: after one of 5 s, the next question waits until 1800 s
        // could have been reached.
        for (double waited = 0; !away() && waited < AgentServices::awayAfterSeconds; waited += 15) passPolling(15);
    }
    // An absence of 30 minutes' idleness in which Claude finishes a turn, then the user's return.
    void awayWhileClaudeFinishesATurn() {
        idleUntilAway();
        ASSERT_TRUE(away());
        // Handled while the absence is open, with process 100 already tracked; callers put it in
        // the process table before starting.
        services->handle(claudeEvent(AgentHookPhase::turnDone, now()));
        // Any reading below 60 s counts as back. One 15 s step is enough, because during an
        // absence the idle time is asked at each sample.
        idle.seconds = 5;
        passPolling(15);
        ASSERT_FALSE(away());
    }
};

TEST_F(AgentServicesTest, MadeServicesDoNothingUntilStarted) {
    setAgents(true);
    // The fixture's model may have wakes of its own pending, so the count is compared with this
    // one and not with zero.
    const auto wakesBefore = clock.pendingWakes();
    make();
    settleAll();
    // shared() points at the services from construction on, started or not, and is null again once
    // they are destroyed.
    EXPECT_EQ(AgentServices::shared(), services.get());
    EXPECT_FALSE(services->isStarted());
    EXPECT_EQ(processes.samples(), 0u);
    EXPECT_EQ(awayEvents.starts, 0);
    EXPECT_EQ(clock.pendingWakes(), wakesBefore);
    EXPECT_THAT(wakes.requests, IsEmpty());

    services->stop();  // never started: nothing to stop
    EXPECT_EQ(awayEvents.starts, 0);
    services.reset();
    EXPECT_EQ(AgentServices::shared(), nullptr);
}

TEST_F(AgentServicesTest, StartingTwiceStartsEverythingOnce) {
    setAgents(true);
    startServices();
    EXPECT_TRUE(services->isStarted());
    EXPECT_EQ(processes.samples(), 1u);
    EXPECT_EQ(awayEvents.starts, 1);
    EXPECT_EQ(services->agents().sampleQueue().delays().size(), 1u) << "the next sample waits";

    services->start(*model);
    settleAll();
    EXPECT_EQ(processes.samples(), 1u);
    EXPECT_EQ(awayEvents.starts, 1);
}

TEST_F(AgentServicesTest, TheAwayWatchRunsOnlyWhileAgentsAndTheRecapAreBothOn) {
    struct Case {
        const char* name;
        bool agents;
        bool recap;
        bool running;
    };
    const Case cases[] = {
        {"agents off", false, true, false},
        {"recap off", true, false, false},
        {"both on", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the start, so each case checks what start() itself decides; the next test
        // covers switches changed while running.
        setAgents(c.agents, c.recap);
        startServices();
        EXPECT_EQ(services->away().isRunning(), c.running);
        EXPECT_EQ(awayEvents.isStarted(), c.running);
        // Without this, the next make() would construct new services before the assignment
        // destroyed these, and two would share the same fakes.
        services.reset();
    }
}

TEST_F(AgentServicesTest, TheAwayWatchFollowsTheSwitchesAndSwitchingOffDropsAnOpenAbsence) {
    setAgents(false);
    startServices();
    ASSERT_FALSE(services->away().isRunning());

    // Set before the switch so that the first reading is already at the threshold. A first reading
    // of 100 s, say, would put off the next question by 1700 s.
    idle.seconds = 1800;
    setAgents(true);
    settleAll();
    EXPECT_TRUE(services->away().isRunning());
    passPolling(15);
    ASSERT_TRUE(away());

    setAgents(true, false);
    settleAll();
    EXPECT_FALSE(services->away().isRunning());
    EXPECT_FALSE(away());
    EXPECT_FALSE(awayEvents.isStarted());
}

TEST_F(AgentServicesTest, IdlenessIsAskedOfTheDesktopAndMeasuredAgainstItsThresholds) {
    test::PrivateBus sessionDaemon;
    Bus session = sessionDaemon.connect();
    test::FakeIdleService screenSaver(sessionDaemon, test::FakeIdleService::Kind::screenSaver, 0ms);
    IdleTimeReader reader(std::nullopt, &session, test::patience);
    // Must come before startServices(), which captures the source.
    idleSource = &reader;
    // With 1799 s as the first reading, the threshold could be reached 1 s later, so the sample 15
    // s on asks again instead of skipping the question.
    screenSaver.setIdle(1'799'000ms);
    setAgents(true);
    startServices();

    struct Step {
        const char* name;
        std::chrono::milliseconds idle;
        bool away;
    };
    // The order matters, as each step starts from the absence the one before left. The limits
    // differ in kind: 1800 s itself opens an absence, while 60 s itself does not yet end it.
    const Step steps[] = {
        {"idle for 1799 s opens nothing", 1'799'000ms, false},
        {"idle for 1800 s opens an absence", 1'800'000ms, true},
        {"input 60 s ago is not back yet", 60'000ms, true},
        {"input 59 s ago is back", 59'000ms, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        screenSaver.setIdle(step.idle);
        passPolling(15);
        EXPECT_EQ(away(), step.away);
    }
    // One call for each step at least; the start may add its own.
    EXPECT_GE(screenSaver.calls(), 4);
}

TEST_F(AgentServicesTest, AnIdleAbsenceStartsWhenTheIdlenessBeganAndNeedsAReadingAndAgents) {
    setAgents(true);
    startServices();
    passPolling(15);  // the desktop cannot say
    EXPECT_FALSE(away());

    idle.seconds = 2000;
    passPolling(15);
    EXPECT_FALSE(away()) << "an unanswered question waits before it is asked again";
    // The two steps before took 30 s, so this pass ends exactly unansweredRetrySeconds after the
    // start.
    passPolling(IdleReadings::unansweredRetrySeconds - 30);
    ASSERT_TRUE(away());
    // The absence is dated back by the whole reading, not to the moment it was noticed. This holds
    // only because now() is still the time of that reading.
    EXPECT_EQ(services->away().tracker().awaySince(), now().adding(-2000));
}

TEST_F(AgentServicesTest, WhileTheScreenIsLockedOrAsleepInputDoesNotEndTheAbsence) {
    struct Case {
        const char* name;
        AwayEvent off;
        AwayEvent on;
    };
    const Case cases[] = {
        {"locked", AwayEvent::screenLocked, AwayEvent::screenUnlocked},
        {"asleep", AwayEvent::displaysAsleep, AwayEvent::displaysAwake},
    };
    setAgents(true);
    startServices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        idleUntilAway();
        ASSERT_TRUE(away());
        // Idleness has already opened the absence, so the lock or sleep has to take over one that
        // is running. Without this event, the reading of 5 s below would end it.
        awayEvents.emit(c.off);
        idle.seconds = 5;
        passPolling(15);
        EXPECT_TRUE(away());
        awayEvents.emit(c.on);
        // No time passes and no queue is drained in between: the event ends the absence
        // synchronously.
        EXPECT_FALSE(away()) << "the away watch's own event decides";
    }
}

TEST_F(AgentServicesTest, ARecapWithoutTheNeedsYouSwitchShowsInThePanelOnly) {
    setAgents(true, true, false);
    processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
    startServices();
    awayWhileClaudeFinishesATurn();
    EXPECT_TRUE(services->away().recap());
    EXPECT_THAT(recapsAdded(), IsEmpty());
}

TEST_F(AgentServicesTest, ARecapWithTheNeedsYouSwitchIsNotifiedInSentenceCaseAndReplacesTheLastOne) {
    setAgents(true, true, true);
    processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
    startServices();
    awayWhileClaudeFinishesATurn();
    ASSERT_EQ(recapsAdded().size(), 1u);
    // A copy, because recapsAdded() returns a temporary vector and a reference into it would
    // dangle.
    const NotificationRequest recap = recapsAdded()[0];
    EXPECT_THAT(recap.title, StartsWith("While you were away · "));
    EXPECT_EQ(recap.body, services->away().recap()->notificationBody());
    EXPECT_FALSE(recap.sound);
    EXPECT_THAT(notifications.removed, Contains(ElementsAre(recapID)));

    // Cleared so that the exact match below sees the second recap's removals alone.
    notifications.removed.clear();
    awayWhileClaudeFinishesATurn();
    EXPECT_EQ(recapsAdded().size(), 2u);
    EXPECT_THAT(notifications.removed, ElementsAre(ElementsAre(recapID)));
    EXPECT_THAT(notifications.shown, Contains(testing::Field(&NotificationRequest::identifier, recapID)));
}

TEST_F(AgentServicesTest, RecapTitlesReadInSentenceCase) {
    const Date start = now();
    AwayTracker tracker;
    const std::vector<AwaySession> running = {AwaySession{100, "Claude Code", "api", AgentActivity::waiting, 0}};
    // Opens the absence with these sessions as the baseline. The copy below differs only in its
    // finished turn, which gives the recap something to tell.
    tracker.leave(start, AwayReason::idle, std::nullopt, ThermalLevel::nominal, false, running);
    auto finished = running;
    finished[0].turnsFinished = 1;
    tracker.observe(finished);
    const auto recap = tracker.returned(start.adding(3600), std::nullopt, finished);
    ASSERT_TRUE(recap);
    // Also guards the substr below, which would throw on a title shorter than the 19 characters of
    // the prefix.
    ASSERT_THAT(recap->title(), StartsWith("While You Were Away"));
    const auto banner = AgentServices::recapBanner(*recap);
    // Only the prefix changes case; everything from character 19 on is taken over as it stands.
    EXPECT_EQ(banner.title, "While you were away" + recap->title().substr(std::string("While You Were Away").size()));
    EXPECT_EQ(banner.id, recapID);
    EXPECT_FALSE(banner.sound);
    EXPECT_TRUE(banner.replaces);
}

TEST_F(AgentServicesTest, AgentsAreRecordedIntoAnOpenAbsenceOnly) {
    // The notify switch is on, so the empty list at the end comes from the missing recap and not
    // from the switch.
    setAgents(true, true, true);
    processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
    startServices();
    // The turn finishes before the user leaves: the absence has nothing to tell.
    services->handle(claudeEvent(AgentHookPhase::turnDone, now()));
    idleUntilAway();
    ASSERT_TRUE(away());
    idle.seconds = 5;
    passPolling(15);
    EXPECT_FALSE(away());
    EXPECT_FALSE(services->away().recap());
    EXPECT_THAT(recapsAdded(), IsEmpty());
}

TEST_F(AgentServicesTest, ChangedSessionsReachTheNotifierAndTheEventHooks) {
    // Only agent-finished has a hook, so the exact match at the end also shows that the
    // needs-input event ran none.
    const std::string hooks = R"({"agent-finished":{"kind":"shell","value":"done"}})";
    defaults->set(BeamwispDefaults::eventHooks, Data(hooks.begin(), hooks.end()));
    setAgents(true, true, true);
    processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
    startServices();

    services->handle(claudeEvent(AgentHookPhase::needsInput, now()));
    EXPECT_THAT(notifications.shown, Contains(testing::Field(&NotificationRequest::title, "Claude Code Needs You")));
    // Dated a second later by hand, since the test's clock does not move between the two events.
    services->handle(claudeEvent(AgentHookPhase::turnDone, now().adding(1)));
    EXPECT_THAT(notifications.removed, Contains(ElementsAre("beamwisp.agent.needsYou.agent.100")));
    EXPECT_THAT(runner.events(), ElementsAre("agent-finished"));
}

TEST_F(AgentServicesTest, TheControlSocketsAgentEventsReachTheRunsAndTheWatch) {
    setAgents(true);
    processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
    startServices();
    services->addUsageLimitRun("Usage limit reached. Resets at 9:01am");
    EXPECT_EQ(services->runs().list().runs().size(), 1u);
    // Applies at once because the start's sample already tracks process 100; an untracked process
    // would first need another sample.
    services->handle(claudeEvent(AgentHookPhase::needsInput, now()));
    EXPECT_EQ(services->agents().needingInput().size(), 1u);
}

TEST_F(AgentServicesTest, StoppingTakesTheStartedServicesDown) {
    setAgents(true);
    startServices();
    // With no agents in the table, the wait for the next sample sits on the sampling queue and not
    // on a main-thread timer, so stop() has to clear it there.
    ASSERT_FALSE(services->agents().sampleQueue().delays().empty()) << "at rest the sampling queue waits";
    services->stop();
    EXPECT_FALSE(services->agents().nextSampleAt());
    EXPECT_TRUE(services->agents().sampleQueue().delays().empty());
    EXPECT_FALSE(services->away().isRunning());
    EXPECT_FALSE(awayEvents.isStarted());
    const auto samples = processes.samples();
    // At the resting pace of 15 s, this would have brought four more samples.
    passPolling(60);
    EXPECT_EQ(processes.samples(), samples);
}

}  // namespace
}  // namespace beamwisp
