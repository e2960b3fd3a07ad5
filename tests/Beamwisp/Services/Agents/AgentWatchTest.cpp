#include "Beamwisp/Services/Agents/AgentWatch.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "support/Beamwisp/FakeAgentSampler.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Beamwisp/TimeInStep.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <memory>

namespace beamwisp {
namespace {

using test::QueueGate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A Claude Code process that has spent `cpu` seconds so far.
AgentSample claude(std::int32_t pid, double cpu) { return AgentSample{pid, "claude", "/home/tester/api", cpu}; }

AgentHookEvent hookEvent(AgentHookPhase phase, std::int32_t pid, Date at, std::string agent = "claude") {
    return AgentHookEvent{.agentID = std::move(agent),
                          .phase = phase,
                          .detail = std::nullopt,
                          .cwd = "/home/tester/api",
                          .pids = {pid},
                          .date = at};
}

// The agent watch over a keep-awake model whose services record, a process table the test fills,
// and clocks and a main queue that move only when the test moves them. The sampling queue runs
// on its thread, timed at rest by a manual timing that moves with the clock; a QueueGate holds a
// sample "in flight".
class AgentWatchTest : public test::KeepAwakeModelFixture {
protected:
    struct Change {
        std::vector<AgentSession> old;
        std::vector<AgentSession> current;
    };

    test::FakeAgentSampler processes;
    test::ManualTiming sampleTiming;
    test::TimeInStep time{clock, sampleTiming};
    IdleReadings::Maker idleTime = nullptr;
    std::unique_ptr<AgentWatch> watch;
    std::vector<Change> changes;
    std::vector<AgentSettings> settingsTold;
    int polls = 0;
    std::vector<std::string> removed;  // agent holders taken off the model through removeHolder

    void SetUp() override {
        started();
        model->setOnAutomaticHolderRemoved([this](const Holder& holder) { removed.push_back(holder.id); });
        watch = std::make_unique<AgentWatch>(
            *defaults, AgentWatch::Surroundings{clock, queue, processes.sampler(), idleTime, sampleTiming});
        watch->setOnSessionsChanged([this](const auto& old, const auto& current) {
            changes.push_back({old, current});
        });
        watch->setOnPoll([this] { ++polls; });
        watch->setOnSettingsChanged([this](const AgentSettings& settings) { settingsTold.push_back(settings); });
    }

    void enable(bool on = true) { defaults->set(BeamwispDefaults::agentsEnabled, on); }
    void track(const std::string& agent, const std::string& choice) {
        defaults->set(BeamwispDefaults::agentsTracking, PropertyListValue::Dictionary{{agent, choice}});
    }
    // The sampling queue and the main loop, until neither has work.
    void settleSamples() { ASSERT_TRUE(test::settleTogether(watch->sampleQueue(), queue)); }
    void startWatch() {
        watch->start(*model);
        settleSamples();
    }
    // Time passes for both threads; nothing runs on the sampling queue yet.
    void elapse(double seconds) { time.move(watch->sampleQueue(), seconds); }
    // Time passes; each sample that falls due is taken and handled in its turn.
    void passSampling(double seconds) {
        time.pass(watch->sampleQueue(), seconds, [this] { settleSamples(); });
    }
    // Claude's process 100, working since the second sample, 5 s after the first.
    void workingClaude() {
        enable();
        processes.setProcesses({claude(100, 0)});
        startWatch();
        processes.setProcesses({claude(100, 10)});
        passSampling(5);
        ASSERT_EQ(watch->sessions().size(), 1u);
        ASSERT_EQ(watch->sessions()[0].activity, AgentActivity::working);
    }
    const Holder* agentHolder(const std::string& id = "agent.100") const {
        const auto& holders = model->controller().holders();
        const auto found = std::find_if(holders.begin(), holders.end(), [&](const Holder& h) { return h.id == id; });
        return found == holders.end() ? nullptr : &*found;
    }
};

TEST_F(AgentWatchTest, NothingIsSampledWhileAgentsAreOffAndSwitchingThemOnSamplesAtOnce) {
    processes.setProcesses({claude(100, 0)});
    startWatch();
    EXPECT_EQ(processes.samples(), 0u);
    EXPECT_FALSE(watch->nextSampleAt());

    enable();
    settleSamples();
    EXPECT_EQ(processes.samples(), 1u);
    ASSERT_EQ(settingsTold.size(), 1u);
    EXPECT_TRUE(settingsTold[0].enabled);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(watch->sessions().size(), 1u);
    // A session seen once is live: the next sample comes in 5 s.
    EXPECT_EQ(watch->nextSampleAt(), now().adding(5));
}

TEST_F(AgentWatchTest, NothingIsSampledBeforeStart) {
    enable();
    watch->sampleNow();
    watch->handle(hookEvent(AgentHookPhase::working, 100, now()));
    settleSamples();
    EXPECT_EQ(processes.samples(), 0u);
    EXPECT_FALSE(watch->isSampling());
}

TEST_F(AgentWatchTest, TheWaitCountsFromTheEndOfProcessingAndLengthensOnceEverySessionEnded) {
    enable();
    processes.setProcesses({claude(100, 0)});
    startWatch();
    const Date first = now();
    EXPECT_EQ(watch->nextSampleAt(), first.adding(5));
    {
        QueueGate gate(watch->sampleQueue());
        elapse(5);
        EXPECT_TRUE(watch->isSampling());
        EXPECT_FALSE(watch->nextSampleAt()) << "no timer while a sample is in flight";
        elapse(3);  // a slow read of the process table
    }
    settleSamples();
    EXPECT_EQ(watch->nextSampleAt(), first.adding(8 + 5));
    EXPECT_EQ(polls, 2);

    processes.setProcesses({});
    passSampling(5);
    ASSERT_EQ(watch->sessions().size(), 1u);
    EXPECT_EQ(watch->sessions()[0].activity, AgentActivity::ended);
    EXPECT_EQ(watch->nextSampleAt(), now().adding(15));
}

TEST_F(AgentWatchTest, TheSampleLooksOnlyForAgentsNotIgnored) {
    track("codex", "ignore");
    enable();
    startWatch();
    const auto catalog = processes.lastCatalog();
    EXPECT_TRUE(std::none_of(catalog.begin(), catalog.end(), [](const AgentKind& kind) { return kind.id == "codex"; }));
    EXPECT_TRUE(std::any_of(catalog.begin(), catalog.end(), [](const AgentKind& kind) { return kind.id == "claude"; }));
}

TEST_F(AgentWatchTest, SwitchingOffWithASampleInFlightDropsItsResultAndRemovesTheHoldersAsTheUser) {
    workingClaude();
    ASSERT_NE(agentHolder(), nullptr);
    settle();
    ASSERT_TRUE(model->state().isAwake());
    changes.clear();
    const int pollsBefore = polls;
    {
        QueueGate gate(watch->sampleQueue());
        elapse(5);
        ASSERT_TRUE(watch->isSampling());
        enable(false);
        settle();  // the main loop only: the sample stays in flight

        EXPECT_THAT(watch->sessions(), IsEmpty());
        EXPECT_THAT(watch->needingInput(), IsEmpty());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].old.size(), 1u);
        EXPECT_THAT(changes[0].current, IsEmpty());
        EXPECT_THAT(removed, ElementsAre("agent.100"));
        EXPECT_EQ(agentHolder(), nullptr);
        ASSERT_FALSE(lifecycle->changes.empty());
        EXPECT_TRUE(lifecycle->changes.back().endActionsSuppressed) << "removed as the user's choice";
        EXPECT_FALSE(watch->isSampling());
    }
    settleSamples();
    EXPECT_THAT(watch->sessions(), IsEmpty());
    EXPECT_EQ(polls, pollsBefore);
    EXPECT_FALSE(watch->nextSampleAt());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(AgentWatchTest, ASampleInFlightAtStopIsDroppedAndArmsNothing) {
    enable();
    startWatch();
    processes.setProcesses({claude(100, 0)});
    {
        QueueGate gate(watch->sampleQueue());
        elapse(15);  // at rest the sampling queue starts the sample itself
        watch->stop();
    }
    settleSamples();
    EXPECT_EQ(processes.samples(), 1u);
    EXPECT_THAT(watch->sessions(), IsEmpty());
    EXPECT_EQ(polls, 1);
    EXPECT_FALSE(watch->nextSampleAt());
    EXPECT_THAT(watch->sampleQueue().delays(), IsEmpty());
}

TEST_F(AgentWatchTest, ASampleTheMainThreadStartedIsDroppedAtStop) {
    enable();
    processes.setProcesses({claude(100, 0)});
    startWatch();
    processes.setProcesses({claude(100, 10)});
    {
        QueueGate gate(watch->sampleQueue());
        elapse(5);
        ASSERT_TRUE(watch->isSampling());
        watch->stop();
    }
    settleSamples();
    EXPECT_EQ(watch->sessions().size(), 1u);
    EXPECT_EQ(polls, 1);
    EXPECT_FALSE(watch->nextSampleAt());
    EXPECT_THAT(watch->sampleQueue().delays(), IsEmpty());
}

TEST_F(AgentWatchTest, HookEventsChangeNothingWhileAgentsAreOffOrTheAgentIsIgnored) {
    startWatch();
    watch->handle(hookEvent(AgentHookPhase::needsInput, 100, now()));
    settleSamples();
    EXPECT_EQ(processes.samples(), 0u);

    track("claude", "ignore");
    enable();
    settleSamples();
    const auto samples = processes.samples();
    watch->handle(hookEvent(AgentHookPhase::needsInput, 100, now()));
    settleSamples();
    EXPECT_EQ(processes.samples(), samples);
    EXPECT_THAT(watch->sessions(), IsEmpty());
}

TEST_F(AgentWatchTest, AHookEventForAnUntrackedProcessSamplesOnceAndThatSampleAppliesIt) {
    enable();
    startWatch();
    ASSERT_EQ(processes.samples(), 1u);
    processes.setProcesses({claude(100, 0)});
    {
        QueueGate gate(watch->sampleQueue());
        watch->handle(hookEvent(AgentHookPhase::needsInput, 100, now()));
        EXPECT_TRUE(watch->isSampling());
        // A second event while the sample is in flight starts no other.
        watch->handle(hookEvent(AgentHookPhase::needsInput, 100, now()));
    }
    settleSamples();
    EXPECT_EQ(processes.samples(), 2u);
    ASSERT_EQ(watch->needingInput().size(), 1u);
    EXPECT_EQ(watch->needingInput()[0].pid, 100);
}

TEST_F(AgentWatchTest, AHookEventPublishesAtOnceWithItsDateAndLeavesTheTimer) {
    enable();
    processes.setProcesses({claude(100, 0)});
    startWatch();
    const auto next = watch->nextSampleAt();
    const auto samples = processes.samples();
    changes.clear();
    const Date received = now().adding(-20);

    watch->handle(hookEvent(AgentHookPhase::working, 100, received));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(watch->nextSampleAt(), next);
    EXPECT_EQ(processes.samples(), samples);
    EXPECT_EQ(polls, 1) << "a hook event is no poll";
    const Holder* holder = agentHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->expiry, received.adding(300));
}

TEST_F(AgentWatchTest, SamplesThatLeaveTheListAsItWasTellNoOne) {
    workingClaude();
    processes.setProcesses({});
    passSampling(5);
    ASSERT_EQ(watch->sessions()[0].activity, AgentActivity::ended);
    changes.clear();
    QSignalSpy sessionsSpy(watch.get(), &AgentWatch::sessionsChanged);
    QSignalSpy needingSpy(watch.get(), &AgentWatch::needingInputChanged);

    passSampling(30);
    EXPECT_GE(polls, 4);
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(sessionsSpy.count(), 0);
    EXPECT_EQ(needingSpy.count(), 0);
}

TEST_F(AgentWatchTest, AtRestASampleWithoutAgentsStaysOnTheSamplingQueue) {
    enable();
    startWatch();
    ASSERT_EQ(polls, 1);
    EXPECT_FALSE(watch->nextSampleAt()) << "the main thread waits for nothing";
    EXPECT_EQ(watch->sampleQueue().delays(), std::vector<double>{15});
    for (std::size_t sample = 2; sample <= 4; ++sample) {
        elapse(15);
        watch->sampleQueue().drain();
        EXPECT_EQ(processes.samples(), sample);
        EXPECT_EQ(queue.pendingCount(), 0u) << "nothing is handed to the main thread";
        EXPECT_EQ(watch->sampleQueue().delays(), std::vector<double>{15});
    }
    EXPECT_EQ(polls, 1);

    // An agent turns up: its sample reaches the main thread, which times the next while it tracks.
    processes.setProcesses({claude(100, 0)});
    elapse(15);
    settleSamples();
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(watch->sessions().size(), 1u);
    EXPECT_EQ(watch->nextSampleAt(), now().adding(5));
    EXPECT_THAT(watch->sampleQueue().delays(), IsEmpty());

    // Once the ended session has left the table, the watch is at rest again.
    processes.setProcesses({});
    passSampling(5 + 900 + 15);
    EXPECT_THAT(watch->sessions(), IsEmpty());
    EXPECT_FALSE(watch->nextSampleAt());
    EXPECT_EQ(watch->sampleQueue().delays().size(), 1u);
    const int pollsAtRest = polls;
    passSampling(60);
    EXPECT_EQ(polls, pollsAtRest);
}

// The desktop's idle time, as the test sets it, read on the sampling queue.
class DesktopIdle {
public:
    IdleReadings::Maker maker() {
        return [state = m_state] { return std::make_unique<Reader>(state); };
    }
    void set(double seconds) { m_state->seconds.store(seconds); }
    int reads() const { return m_state->reads.load(); }

private:
    struct State {
        std::atomic<double> seconds = 0;
        std::atomic<int> reads = 0;
    };
    class Reader final : public InputIdleTime {
    public:
        explicit Reader(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::optional<double> secondsSinceLastInput() override {
            ++m_state->reads;
            return m_state->seconds.load();
        }

    private:
        std::shared_ptr<State> m_state;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class AgentWatchIdleTest : public AgentWatchTest {
protected:
    DesktopIdle desktop;
    std::vector<double> told;

    void SetUp() override {
        idleTime = desktop.maker();
        AgentWatchTest::SetUp();
        watch->setOnIdle([this](double seconds) { told.push_back(seconds); });
    }
};

TEST_F(AgentWatchIdleTest, OnlyAnIdleTimeInTheWatchedRangeReachesTheMainThread) {
    enable();
    startWatch();
    passSampling(30);
    EXPECT_EQ(desktop.reads(), 0) << "nothing is asked while no range is watched";

    desktop.set(100);
    watch->watchIdle(IdleRange{.from = 1800});
    settleSamples();
    EXPECT_EQ(desktop.reads(), 1) << "a new range is asked at once";
    EXPECT_THAT(told, IsEmpty());
    // Idleness grows no faster than time: no question until 1,800 s could have been reached.
    passSampling(1680);  // to 15 s before the first sample at or after that
    EXPECT_EQ(desktop.reads(), 1);
    desktop.set(1810);
    elapse(15);
    watch->sampleQueue().drain();
    ASSERT_EQ(queue.pendingCount(), 0u) << "1,800 s not reached yet: asked nothing";
    elapse(15);
    watch->sampleQueue().drain();
    EXPECT_EQ(desktop.reads(), 2);
    EXPECT_EQ(queue.pendingCount(), 1u) << "crossed: the main thread is told";
    settleSamples();
    EXPECT_THAT(told, ElementsAre(1810));
    EXPECT_EQ(polls, 1) << "told without a sample";

    // Coming back: asked at each sample, told only below the range's end.
    told.clear();
    watch->watchIdle(IdleRange{.below = 60});
    settleSamples();
    EXPECT_EQ(desktop.reads(), 3);
    passSampling(15);
    EXPECT_THAT(told, IsEmpty());
    EXPECT_EQ(desktop.reads(), 4);
    desktop.set(5);
    passSampling(15);
    EXPECT_THAT(told, ElementsAre(5));

    // With agents off nothing is read or told.
    enable(false);
    settleSamples();
    const int reads = desktop.reads();
    passSampling(60);
    EXPECT_EQ(desktop.reads(), reads);
}

TEST_F(AgentWatchIdleTest, AReadingAfterAnAcceptedSampleComesWithIt) {
    enable();
    processes.setProcesses({claude(100, 0)});
    startWatch();
    desktop.set(100);
    watch->watchIdle(IdleRange{.below = 60});
    settleSamples();
    desktop.set(5);
    passSampling(5);
    EXPECT_EQ(polls, 2);
    EXPECT_THAT(told, ElementsAre(5));
}

// A working agent's next sample lands `delay` seconds after the one that published its holder,
// moving the holder's expiry by as much.
class AgentWatchSlackTest : public AgentWatchTest {
protected:
    std::optional<Date> expiryAfter(double delay) {
        workingClaude();
        const Holder* published = agentHolder();
        EXPECT_NE(published, nullptr);
        if (!published) return std::nullopt;
        EXPECT_EQ(published->expiry, now().adding(300));
        processes.setProcesses({claude(100, 20)});
        {
            QueueGate gate(watch->sampleQueue());
            elapse(delay);  // the timer at 5 s starts the sample; the read takes the rest
        }
        settleSamples();
        const Holder* holder = agentHolder();
        return holder ? holder->expiry : std::nullopt;
    }
};

TEST_F(AgentWatchSlackTest, AnExpiryMovedBy29SecondsIsNotSetAgain) {
    const Date published = now().adding(5 + 300);
    EXPECT_EQ(expiryAfter(29), published);
}

TEST_F(AgentWatchSlackTest, AnExpiryMovedBy30SecondsIsSetAgain) {
    const Date published = now().adding(5 + 300);
    EXPECT_EQ(expiryAfter(30), published.adding(30));
}

TEST_F(AgentWatchTest, ARunningHolderThatDropsOutIsRemovedAndAnExpiredOneIsForgotten) {
    workingClaude();
    // Track-only: the session stays listed, its holder goes as no choice of the user's.
    elapse(1);
    track("claude", "trackOnly");
    settleSamples();
    EXPECT_THAT(removed, ElementsAre("agent.100"));
    EXPECT_EQ(agentHolder(), nullptr);
    EXPECT_EQ(watch->sessions().size(), 1u);
    settle();
    ASSERT_FALSE(lifecycle->changes.empty());
    EXPECT_FALSE(lifecycle->changes.back().endActionsSuppressed);

    // Held again, then the process ends: its holder runs out after the cool-down.
    removed.clear();
    elapse(1);
    track("claude", "hold");
    processes.setProcesses({claude(100, 30)});
    settleSamples();
    ASSERT_NE(agentHolder(), nullptr);
    processes.setProcesses({});
    passSampling(400);
    EXPECT_THAT(removed, IsEmpty());
    EXPECT_EQ(agentHolder(), nullptr);
}

}  // namespace
}  // namespace beamwisp
