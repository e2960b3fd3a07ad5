#pragma once

#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/Sessions/HookRunning.hpp"
#include "BeamwispKit/Agents/AgentSession.hpp"
#include "BeamwispKit/EventHooks/EventHookSettings.hpp"
#include "BeamwispKit/EventHooks/EventHookThrottle.hpp"
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "Foundation/MainQueue.hpp"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// Runs the user's command or shortcut for an event ("beamwisp.eventHooks"): when the computer
// starts staying awake, when a safety pause begins, and when a coding agent finishes a turn.
// Bursts are throttled (one run per event every 10 s, one per agent session every 60 s), and the
// command learns what happened only through its environment: BEAMWISP_EVENT, BEAMWISP_REASON and,
// for an agent, BEAMWISP_AGENT and BEAMWISP_FOLDER (the last piece of its working folder).
//
// The model's state is followed only while an action is configured, and compared with the state
// last seen once per main-loop turn, so several changes within one turn count as one and a state
// reached while nothing was configured fires nothing. Main thread only.
class EventHookCenter {
public:
    struct Surroundings {
        WallClock& clock;  // the throttle's "now"
        MainQueue& mainQueue;
        HookRunning& runner;
    };

    // Reads the settings. The defaults and everything in `surroundings` must outlive the centre.
    EventHookCenter(UserDefaults& defaults, Surroundings surroundings);
    ~EventHookCenter();
    EventHookCenter(const EventHookCenter&) = delete;
    EventHookCenter& operator=(const EventHookCenter&) = delete;

    // Follows the model (held weakly) and the defaults. Called once.
    void start(KeepAwakeModel& model);
    // Drops the observers and the model; nothing fires for the model's state afterwards.
    void stop();

    // Fires agentFinished for every session of `current` that finished a turn since its reading in
    // `old` (by id; the first of a repeated id counts).
    void agentSessionsChanged(const std::vector<AgentSession>& old, const std::vector<AgentSession>& current);
    // Runs the trigger's action, unless none is configured or the throttle refuses.
    void fire(EventHookTrigger trigger, const std::string& reason, const AgentSession* session = nullptr);

    const EventHookSettings& settings() const { return m_settings; }
    // BEAMWISP_REASON for a change of state: a pause's explanation for safetyPaused, else the
    // holders' labels ("A + 2 more"; empty without holders).
    static std::string reason(EventHookTrigger trigger, const KeepAwakeState& state);

private:
    void reloadSettings();
    void observeModel();
    void modelStateChanged();

    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    EventHookSettings m_settings;
    EventHookThrottle m_throttle;
    QPointer<KeepAwakeModel> m_model;
    KeepAwakeState m_lastState = KeepAwakeState::idle();
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::unique_ptr<StateObservation> m_stateObservation;
    bool m_observing = false;  // changes of state count; set only while an action is configured
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp
