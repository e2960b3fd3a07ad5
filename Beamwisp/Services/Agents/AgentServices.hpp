#pragma once

#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "Beamwisp/Services/Agents/AgentEventServices.hpp"
#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"
#include "Beamwisp/Services/Agents/AgentNotifier.hpp"
#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Services/Agents/AwayWatch.hpp"
#include "Beamwisp/Services/Sessions/EventHookCenter.hpp"
#include "Beamwisp/Services/Sessions/HookRunning.hpp"
#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"
#include "Beamwisp/Services/Sessions/WakeScheduling.hpp"
#include "Linux/Idle/InputIdleTime.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/Session/AwayEvents.hpp"

#include <memory>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// The agent runtime and the session services that hang off it, made together and started in a
// fixed order: the agent watch, the scheduled runs, the activity log, the agents' hook connections,
// the away watch, the needs-you notifier and the event hooks. Start wires the watch's callbacks
// to the notifier, the away watch and the event hooks, runs the away watch only while agents and
// the away recap are both on, and notices long input idleness (leaving) and fresh input (coming
// back) after each sample: the agent watch reads the idle time on its sampling queue and tells
// only of a reading past the threshold that the away watch's state makes count. It also takes the
// control socket's agent events.
//
// Main thread only.
class AgentServices final : public AgentEventServices {
public:
    struct Surroundings {
        WallClock& clock;   // the agent watch, the away watch, the activity log and hook edits
        WallClock& alarms;  // scheduled runs and event hooks, whose dates are times of day
        MainQueue& mainQueue;
        WakeScheduling& wakes;
        HookRunning& hookRunner;
        AwayEventSource& awayEvents;
        FileManagerActions& files;
        AgentWatch::Sampler sampler;
        InputIdleTime* idleTime = nullptr;  // the away watch's, on the main thread
        // The agent watch's, made and used on its sampling queue; absent: idleness is never noticed.
        IdleReadings::Maker sampleIdleTime = nullptr;
        // What the agent watch counts its waits at rest in.
        SerialQueue::Timing& sampleTiming = SerialQueue::monotonic();
        UserNotificationCenter* notifications = nullptr;  // absent: nothing is shown
    };
    // Where the activity log and the agents' hooks are kept.
    struct Stores {
        std::shared_ptr<ActivityStore> activity;
        AgentHookInstaller hookInstaller;
    };

    // Input idle for less than this is the user back at the computer.
    static constexpr double backBelowSeconds = 60;
    // Input idle for this long or longer opens an absence.
    static constexpr double awayAfterSeconds = 1800;
    static constexpr const char* recapIdentifier = "beamwisp.agent.awayRecap";

    // The recap's notification: its title in sentence case ("While you were away · 2h 5m").
    static AgentNotifier::Banner recapBanner(const AwayRecap& recap);

    // Makes the seven services; none observes, samples or arms a timer until start. The defaults
    // and everything in `surroundings` must outlive the services.
    AgentServices(UserDefaults& defaults, Surroundings surroundings, Stores stores);
    ~AgentServices() override;
    AgentServices(const AgentServices&) = delete;
    AgentServices& operator=(const AgentServices&) = delete;

    // The process's services while they exist.
    static AgentServices* shared();

    AgentWatch& agents() { return *m_agents; }
    ScheduledRunsController& runs() { return *m_runs; }
    ActivityLogModel& activity() { return *m_activity; }
    AgentHookConnections& hooks() { return *m_hooks; }
    AwayWatch& away() { return *m_away; }
    AgentNotifier& notifier() { return m_notifier; }
    EventHookCenter& events() { return *m_events; }
    bool isStarted() const { return m_started; }

    // Once: the activity log, the callbacks, the agent watch, the away watch (while agents and the
    // recap are on), the scheduled runs, then the event hooks. Later calls do nothing.
    void start(KeepAwakeModel& model);
    // At termination, when started: the agent watch, the away watch, the event hooks, the
    // scheduled runs, and last the activity log, whose open span is written. Once.
    void stop();

    // The control socket's agent events.
    void addUsageLimitRun(const std::string& message) override;
    void handle(const AgentHookEvent& event) override;

private:
    void sessionsChanged(const std::vector<AgentSession>& old, const std::vector<AgentSession>& current);
    // The idle times that would open or close an absence now.
    std::optional<IdleRange> idleRange() const;
    void idleRead(double seconds);
    void followSettings(const AgentSettings& settings, KeepAwakeModel& model);
    void postRecap(const AwayRecap& recap);

    Surroundings m_surroundings;
    std::shared_ptr<AgentWatch> m_agents;
    std::unique_ptr<ScheduledRunsController> m_runs;
    std::unique_ptr<ActivityLogModel> m_activity;
    std::unique_ptr<AgentHookConnections> m_hooks;
    std::unique_ptr<AwayWatch> m_away;
    AgentNotifier m_notifier;
    std::unique_ptr<EventHookCenter> m_events;
    bool m_started = false;
    bool m_stopped = false;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp
