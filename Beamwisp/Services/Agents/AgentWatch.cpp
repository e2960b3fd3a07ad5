#include "Beamwisp/Services/Agents/AgentWatch.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Agents/AgentHolderSync.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Processes/ProcessSampler.hpp"

#include <algorithm>
#include <set>

namespace beamwisp {

AgentWatch::AgentWatch(UserDefaults& defaults, Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_surroundings(std::move(surroundings)),
      // At rest every wait is the same, however long a sample took.
      m_sampleChain(m_sampleQueue,
                    PollThrottle(AgentActivityTracker::idlePollInterval, AgentActivityTracker::idlePollInterval, 1)),
      m_idleReadings(m_surroundings.idleTime, m_surroundings.sampleTiming),
      m_sampleQueue(std::string(appIdentifier()) + ".agents", m_surroundings.sampleTiming) {
    m_defaults.registerDefaults(BeamwispDefaults::agentRegistration());
    m_settings = AgentSettings::read(m_defaults);
    m_tracker.cooldown = m_settings.cooldown();
}

AgentWatch::~AgentWatch() { stop(); }

AgentWatch::Sampler AgentWatch::processTable() {
    return [sampler = std::make_shared<ProcessSampler>()](const std::vector<AgentKind>& catalog) {
        return sampler->sample(catalog);
    };
}

void AgentWatch::start(KeepAwakeModel& model) {
    m_model = &model;
    m_running = true;
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_surroundings.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        [alive = std::weak_ptr<const bool>(m_alive), this] {
            if (alive.lock()) reloadSettings();
        });
    // A change made since the watch was made counts too.
    reloadSettings();
    if (m_settings.enabled) sampleNow();
}

void AgentWatch::stop() {
    m_running = false;
    m_timer.reset();
    m_sampleChain.stop();
    m_sampling = false;
    if (m_defaultsObserver) m_defaultsObserver->invalidate();
    m_defaultsObserver.reset();
}

void AgentWatch::sampleNow() {
    if (!m_running || !m_settings.enabled || m_sampling) return;
    m_timer.reset();
    m_sampling = true;
    m_sampleChain.restart(sample(false));
}

// A new range is asked at once, so that a change of the away state is checked without waiting
// for a sample, and the first question of a run is asked as it starts.
void AgentWatch::watchIdle(std::optional<IdleRange> range) {
    if (range == m_idleRange) return;
    m_idleRange = range;
    m_sampleQueue.async([this, range] {
        m_idleReadings.watch(range);
        tellIdle(m_idleReadings.read());
    });
}

void AgentWatch::tellIdle(std::optional<double> idle) {
    if (!idle) return;
    m_surroundings.mainQueue.async([alive = std::weak_ptr<const bool>(m_alive), this, seconds = *idle] {
        if (alive.lock()) idleRead(seconds);
    });
}

PollChain::Read AgentWatch::sample(bool atRest) {
    return
        [this, atRest, sampler = m_surroundings.sampler, catalog = m_settings.detectedCatalog(),
         &mainQueue = m_surroundings.mainQueue, alive = std::weak_ptr<const bool>(m_alive)](std::uint64_t generation) {
            auto samples = sampler(catalog);
            const std::optional<double> idle = m_idleReadings.read();
            if (atRest && samples.empty()) {
                tellIdle(idle);
                return true;
            }
            mainQueue.async([alive, this, samples = std::move(samples), generation, idle] {
                if (alive.lock()) didSample(samples, generation, idle);
            });
            // The main thread sets the next wait once it has dealt with this sample.
            return false;
        };
}

void AgentWatch::didSample(const std::vector<AgentSample>& samples, std::uint64_t generation,
                           std::optional<double> idle) {
    // Whatever raised the generation has dealt with the flag and the timer already.
    if (generation != m_sampleChain.generation()) return;
    m_sampling = false;
    if (!m_settings.enabled) return;
    const Date now = m_surroundings.clock.now();
    m_tracker.update(samples, now);
    publishSessions(m_tracker.list());
    publishHolders(m_tracker.holders(m_settings, now), false);
    if (m_onPoll) m_onPoll();
    if (idle) idleRead(*idle);
    waitForNextSample();
}

void AgentWatch::idleRead(double seconds) {
    if (m_running && m_settings.enabled && m_onIdle) m_onIdle(seconds);
}

// The wait counts from now, the end of this sample's processing. With nothing tracked or pending,
// the same empty process table would change nothing: the sampling queue times the next samples
// itself and hands one over only when it finds an agent.
void AgentWatch::waitForNextSample() {
    if (m_tracker.sessions().empty() && m_tracker.pending().empty()) {
        m_sampleChain.restart(sample(true), m_tracker.pollInterval());
        return;
    }
    m_nextSampleAt = m_surroundings.clock.now().adding(m_tracker.pollInterval());
    m_timer = m_surroundings.clock.wake(m_nextSampleAt, [alive = std::weak_ptr<const bool>(m_alive), this] {
        if (!alive.lock()) return;
        m_timer.reset();
        sampleNow();
    });
}

void AgentWatch::reloadSettings() {
    AgentSettings settings = AgentSettings::read(m_defaults);
    if (settings == m_settings) return;
    m_settings = std::move(settings);
    m_tracker.cooldown = m_settings.cooldown();
    Q_EMIT settingsChanged();
    if (m_onSettingsChanged) m_onSettingsChanged(m_settings);
    if (m_settings.enabled) {
        sampleNow();
        return;
    }
    // Switched off: a sample in flight is dropped when it arrives, and every agent holder leaves
    // the model as the user's removal.
    m_timer.reset();
    m_sampleChain.stop();
    m_sampling = false;
    freshTracker();
    publishSessions({});
    publishHolders({}, true);
}

void AgentWatch::freshTracker() {
    m_tracker = AgentActivityTracker();
    m_tracker.cooldown = m_settings.cooldown();
}

void AgentWatch::handle(const AgentHookEvent& event) {
    if (!m_settings.enabled || m_settings.trackingFor(event.agentID) == AgentTracking::ignore) return;
    if (!m_tracker.apply(event)) {
        // The tracker keeps the event until the agent's process turns up in a sample.
        sampleNow();
        return;
    }
    publishSessions(m_tracker.list());
    publishHolders(m_tracker.holders(m_settings, event.date), false);
}

void AgentWatch::publishSessions(std::vector<AgentSession> sessions) {
    if (sessions == m_sessions) return;
    std::vector<AgentSession> old = std::exchange(m_sessions, std::move(sessions));
    std::vector<AgentSession> needing;
    std::copy_if(m_sessions.begin(), m_sessions.end(), std::back_inserter(needing),
                 [](const AgentSession& session) { return session.activity == AgentActivity::needsInput; });
    Q_EMIT sessionsChanged();
    if (needing != m_needingInput) {
        m_needingInput = std::move(needing);
        Q_EMIT needingInputChanged();
    }
    if (m_onSessionsChanged) m_onSessionsChanged(old, m_sessions);
}

void AgentWatch::publishHolders(const std::vector<Holder>& holders, bool userInitiated) {
    if (!m_model) return;
    const Date now = m_surroundings.clock.now();
    std::set<std::string> ids;
    for (const Holder& holder : holders) ids.insert(holder.id);
    for (auto entry = m_published.begin(); entry != m_published.end();) {
        if (ids.contains(entry->first)) {
            ++entry;
            continue;
        }
        // An expired holder goes from the controller at the model's next refresh by itself.
        const Holder withdrawn = entry->second;
        entry = m_published.erase(entry);
        if (!withdrawn.isExpired(now)) m_model->removeHolder(withdrawn, userInitiated);
    }
    for (const Holder& holder : holders) {
        const auto published = m_published.find(holder.id);
        if (!AgentHolderSync::needsUpdate(published == m_published.end() ? nullptr : &published->second, holder))
            continue;
        m_published.insert_or_assign(holder.id, holder);
        m_model->controller().setHolder(holder, now);
        m_model->refresh();
    }
}

}  // namespace beamwisp
