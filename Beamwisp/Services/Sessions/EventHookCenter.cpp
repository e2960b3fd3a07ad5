/*
 * Turns changes of the model's state and of the agent sessions into hook runs. Both paths meet in
 * fire(), which asks the settings, then the throttle, and hands the hook to the runner. For the
 * model, observeModel() notes a first state; each change is measured against the last one noted,
 * and observing then begins anew. A change of the defaults reloads the settings, which starts the
 * observing once an action is configured.
 */
#include "Beamwisp/Services/Sessions/EventHookCenter.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Agents/AgentFinish.hpp"
#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "Foundation/UserDefaults.hpp"

#include <map>

namespace beamwisp {

EventHookCenter::EventHookCenter(UserDefaults& defaults, Surroundings surroundings)
    : m_defaults(defaults),
      m_surroundings(surroundings),
      m_settings(EventHookSettings::read(defaults)) {}

EventHookCenter::~EventHookCenter() = default;

void EventHookCenter::start(KeepAwakeModel& model) {
    m_model = &model;
    m_lastState = model.state();
    // The reload is queued and may come after the centre is gone. Only the centre owns m_alive, so
    // the weak pointer then yields nothing and `this` is not touched.
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_surroundings.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        [alive = std::weak_ptr<const bool>(m_alive), this] {
            if (alive.lock()) reloadSettings();
        });
    m_stateObservation = std::make_unique<StateObservation>(model, m_surroundings.mainQueue, [this] {
        if (m_observing) modelStateChanged();
    });
    observeModel();
}

void EventHookCenter::stop() {
    if (m_defaultsObserver) m_defaultsObserver->invalidate();
    m_defaultsObserver.reset();
    m_stateObservation.reset();
    m_observing = false;
    m_model = nullptr;
}

void EventHookCenter::reloadSettings() {
    EventHookSettings settings = EventHookSettings::read(m_defaults);
    if (settings == m_settings) return;
    m_settings = std::move(settings);
    observeModel();
}

// The state seen when observing begins is where the next change is measured from.
void EventHookCenter::observeModel() {
    // While already observing, m_lastState must stay as it is, or a change not yet looked at would
    // be lost.
    if (m_observing || m_settings.isEmpty() || !m_model) return;
    m_observing = true;
    m_lastState = m_model->state();
}

void EventHookCenter::modelStateChanged() {
    // Cleared first, because observeModel() at the end returns early while it is set.
    m_observing = false;
    if (!m_model) return;
    const KeepAwakeState current = m_model->state();
    for (const EventHookTrigger trigger : EventHookTrigger::triggers(m_lastState, current))
        fire(trigger, reason(trigger, current));
    m_lastState = current;
    observeModel();
}

std::string EventHookCenter::reason(EventHookTrigger trigger, const KeepAwakeState& state) {
    // A safetyPaused without a safety reason in the state falls through to the holders' labels.
    if (const auto safety = state.safetyReason(); trigger == EventHookTrigger::safetyPaused && safety)
        return safety->explanation();
    return SessionEndRule::holderLabels(state.holders());
}

void EventHookCenter::agentSessionsChanged(const std::vector<AgentSession>& old,
                                           const std::vector<AgentSession>& current) {
    if (!m_settings.action(EventHookTrigger::agentFinished).active()) return;
    // Points into `old`, which outlives the map.
    std::map<std::string, const AgentSession*> earlier;
    for (const AgentSession& session : old) earlier.try_emplace(session.id(), &session);
    for (const AgentSession& session : current) {
        const auto found = earlier.find(session.id());
        // Null stands for a session that `old` does not have; AgentFinish decides what that means.
        const AgentSession* before = found == earlier.end() ? nullptr : found->second;
        if (AgentFinish::finished(before, session))
            fire(EventHookTrigger::agentFinished, AgentActivityTracker::label(session), &session);
    }
}

void EventHookCenter::fire(EventHookTrigger trigger, const std::string& reason, const AgentSession* session) {
    // Asked before the throttle, so an event without an action never reaches it.
    const auto active = m_settings.action(trigger).active();
    if (!active) return;
    // Kept in a variable of its own because the string_view below points into it.
    const std::string sessionID = session ? session->id() : std::string();
    const auto throttled = session ? std::optional<std::string_view>(sessionID) : std::nullopt;
    if (!m_throttle.allow(trigger, throttled, m_surroundings.clock.now())) return;

    std::optional<std::string> agent;
    std::optional<std::string> folder;
    if (session) {
        agent = session->agentName();
        folder = session->folderName();
    }
    m_surroundings.runner.runHook(active->kind, active->value, reason,
                                  EventHookSettings::environment(trigger, reason, agent, folder), {});
}

}  // namespace beamwisp
