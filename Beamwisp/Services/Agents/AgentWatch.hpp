#pragma once

#include "Beamwisp/Services/Agents/AgentSessionList.hpp"
#include "Beamwisp/Services/Agents/IdleReadings.hpp"
#include "Beamwisp/Services/Loop/PollChain.hpp"
#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Agents/AgentHookEvent.hpp"
#include "BeamwispKit/Agents/AgentKind.hpp"
#include "BeamwispKit/Agents/AgentSample.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "Foundation/MainQueue.hpp"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// Notices the coding agents that run in the user's terminals and keeps the computer awake while
// they work. It samples the process table, feeds the samples and the agents' hook events into the
// activity tracker, and publishes the tracked sessions, those that need the user, and one agent
// holder for each session that should keep the computer awake, set directly on the model's
// controller.
//
// Sampling adapts: every 5 s while a session is live, every 15 s otherwise, never while agents are
// switched off, and the wait counts from the end of the previous sample's processing. The process
// table is read on a queue of the watch's own, one sample at a time; a result comes back to the
// main thread with its generation, and one whose generation is no longer current is dropped.
// A holder is set again only when it changed materially (its expiry by 30 s or more).
//
// While nothing is tracked or pending, a sample that finds no agent changes nothing: the sampling
// queue then times its own samples and the main thread hears of one only when it finds an agent,
// so an idle watch wakes no thread but that one. After each sample the queue also reads the input
// idle time, on a reader of its own, and tells the main thread only of a reading in the range the
// main thread watches.
//
// Main thread only, apart from the sampler and the idle readings, which the sampling queue alone
// uses.
class AgentWatch final : public QObject, public AgentSessionList {
    Q_OBJECT

public:
    // Reads the processes of the given agents; called on the sampling queue, one call at a time.
    using Sampler = std::function<std::vector<AgentSample>(const std::vector<AgentKind>& catalog)>;
    using SessionsChanged =
        std::function<void(const std::vector<AgentSession>& old, const std::vector<AgentSession>& now)>;

    struct Surroundings {
        WallClock& clock;  // the samples' "now" and the wait for the next sample
        MainQueue& mainQueue;
        Sampler sampler;
        IdleReadings::Maker idleTime = nullptr;  // absent: idleness is never read
        // What the sampling queue counts its own waits in.
        SerialQueue::Timing& sampleTiming = SerialQueue::monotonic();
    };

    // Registers the agent defaults, reads the settings and makes the sampling queue. Nothing is
    // observed, sampled or armed until start.
    AgentWatch(UserDefaults& defaults, Surroundings surroundings, QObject* parent = nullptr);
    ~AgentWatch() override;

    // The process table of this computer, read by one ProcessSampler kept for the next samples.
    static Sampler processTable();

    // Observable: each notifies only when its value changed.
    const std::vector<AgentSession>& sessions() const override { return m_sessions; }
    const AgentSettings& settings() const { return m_settings; }
    // The members of sessions() that need the user, in the same order.
    const std::vector<AgentSession>& needingInput() const { return m_needingInput; }

    // Called synchronously on the main thread: after the sessions changed, after every sample the
    // main thread takes in (at rest, one without agents stays on the sampling queue), and after
    // the settings changed.
    void setOnSessionsChanged(SessionsChanged handler) { m_onSessionsChanged = std::move(handler); }
    void setOnPoll(std::function<void()> handler) { m_onPoll = std::move(handler); }
    void setOnSettingsChanged(std::function<void(const AgentSettings&)> handler) {
        m_onSettingsChanged = std::move(handler);
    }
    // Called on the main thread with an input idle time in the range watched, read after a sample.
    void setOnIdle(std::function<void(double seconds)> handler) { m_onIdle = std::move(handler); }
    // The idle times to hear of, asked at once and after each sample; none: idleness is not read.
    void watchIdle(std::optional<IdleRange> range);

    // Keeps the model (weakly), reads the settings again and follows the defaults from now on, and
    // samples at once while agents are on.
    void start(KeepAwakeModel& model);
    // At termination: no more waits, samples or defaults. The sessions and the holders stay.
    void stop();
    // One sample now, unless agents are off, a sample is in flight, or the watch is not running.
    void sampleNow();
    // Applies one of the agents' hook events; nothing while agents are off or the agent is ignored.
    // An event for a process not tracked yet asks for a sample, which applies it.
    void handle(const AgentHookEvent& event);

    // For tests: a sample is in flight; the date the next sample is due at, while the main thread
    // waits for it (the sampling queue's own waits are its delays()).
    bool isSampling() const { return m_sampling; }
    std::optional<Date> nextSampleAt() const { return m_timer ? std::optional(m_nextSampleAt) : std::nullopt; }
    // The queue that reads the process table; tests hold and drain it by hand.
    SerialQueue& sampleQueue() { return m_sampleQueue; }

Q_SIGNALS:
    void sessionsChanged();
    void settingsChanged();
    void needingInputChanged();

private:
    void reloadSettings();
    // Reads the process table on the sampling queue; at rest, a sample without agents stays there.
    PollChain::Read sample(bool atRest);
    void didSample(const std::vector<AgentSample>& samples, std::uint64_t generation, std::optional<double> idle);
    void idleRead(double seconds);
    // On the sampling queue: hands a reading in the range watched to the main thread.
    void tellIdle(std::optional<double> idle);
    void publishSessions(std::vector<AgentSession> sessions);
    void publishHolders(const std::vector<Holder>& holders, bool userInitiated);
    void waitForNextSample();
    void freshTracker();

    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    std::vector<AgentSession> m_sessions;
    AgentSettings m_settings;
    std::vector<AgentSession> m_needingInput;
    SessionsChanged m_onSessionsChanged;
    std::function<void()> m_onPoll;
    std::function<void(const AgentSettings&)> m_onSettingsChanged;
    std::function<void(double)> m_onIdle;
    std::optional<IdleRange> m_idleRange;
    QPointer<KeepAwakeModel> m_model;
    AgentActivityTracker m_tracker;
    bool m_sampling = false;
    bool m_running = false;
    std::unique_ptr<WallClock::Wake> m_timer;
    Date m_nextSampleAt;
    std::map<std::string, Holder> m_published;  // by holder id: what this watch set on the controller
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    // The sampling queue's alone.
    PollChain m_sampleChain;  // its generation is the watch's
    IdleReadings m_idleReadings;
    SerialQueue m_sampleQueue;  // last: a sample still queued runs before anything else goes
};

}  // namespace beamwisp
