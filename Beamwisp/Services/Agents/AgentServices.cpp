/*
 * Builds the agent and session services and routes events between them. Session changes from the
 * agent watch go to the notifier, the away watch and the event hooks, in that order. Idle readings
 * open or close absences, and each change of the away watch sends the agent watch a new range to
 * look for. Settings decide whether the away watch runs, and its recaps return as notifications.
 * The services start once and stop once; there is no restart.
 */
#include "Beamwisp/Services/Agents/AgentServices.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include <QPointer>

#include <string_view>

namespace beamwisp {
namespace {

AgentServices* s_shared = nullptr;

// Replaces from left to right and resumes after the inserted text, so a replacement that contains
// the search text is not replaced again. The search text must not be empty, since it would match
// without end.
std::string replacingAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Members are initialized in the order of their declaration, so the surroundings must stay
// declared ahead of the services, which read from them here.
AgentServices::AgentServices(UserDefaults& defaults, Surroundings surroundings, Stores stores)
    : m_surroundings(std::move(surroundings)),
      m_agents(std::make_shared<AgentWatch>(
          defaults, AgentWatch::Surroundings{m_surroundings.clock, m_surroundings.mainQueue, m_surroundings.sampler,
                                             m_surroundings.sampleIdleTime, m_surroundings.sampleTiming})),
      m_runs(std::make_unique<ScheduledRunsController>(
          defaults, ScheduledRunsController::Surroundings{m_surroundings.alarms, m_surroundings.mainQueue,
                                                          m_surroundings.wakes})),
      m_activity(std::make_unique<ActivityLogModel>(
          std::move(stores.activity), ActivityLogModel::Surroundings{m_surroundings.clock, m_surroundings.mainQueue})),
      m_hooks(std::make_unique<AgentHookConnections>(
          std::move(stores.hookInstaller),
          AgentHookConnections::Surroundings{m_surroundings.clock, m_surroundings.mainQueue, m_surroundings.files})),
      m_away(std::make_unique<AwayWatch>(
          AwayWatch::Surroundings{m_surroundings.clock, m_surroundings.awayEvents, m_surroundings.idleTime})),
      m_notifier(m_surroundings.notifications),
      m_events(std::make_unique<EventHookCenter>(
          defaults,
          EventHookCenter::Surroundings{m_surroundings.alarms, m_surroundings.mainQueue, m_surroundings.hookRunner})) {
    // The first instance takes the shared place. A second one made meanwhile leaves it alone, and
    // its destructor does not clear it.
    if (!s_shared) s_shared = this;
}

AgentServices::~AgentServices() {
    // Covers an owner that never called stop; after an earlier stop this returns at once.
    stop();
    if (s_shared == this) s_shared = nullptr;
}

AgentServices* AgentServices::shared() { return s_shared; }

void AgentServices::start(KeepAwakeModel& model) {
    if (m_started) return;
    m_started = true;
    m_activity->start(model);
    // The flag is the last member declared and so the first destroyed. A callback that arrives
    // while the services are being torn down finds it expired and does nothing.
    const std::weak_ptr<const bool> alive = m_alive;
    m_agents->setOnSessionsChanged(
        [alive, this](const std::vector<AgentSession>& old, const std::vector<AgentSession>& current) {
            if (alive.lock()) sessionsChanged(old, current);
        });
    m_agents->setOnIdle([alive, this](double seconds) {
        if (alive.lock()) idleRead(seconds);
    });
    QObject::connect(m_away.get(), &AwayWatch::watchChanged, m_away.get(), [alive, this] {
        // Leaving and returning look for opposite readings, so the range is handed over again
        // whenever the away state changes. Otherwise the agent watch would keep looking for the
        // previous threshold.
        if (alive.lock()) m_agents->watchIdle(idleRange());
    });
    m_agents->setOnSettingsChanged(
        [alive, this, model = QPointer<KeepAwakeModel>(&model)](const AgentSettings& settings) {
            // Without the model the away watch keeps the state it has.
            if (alive.lock() && model) followSettings(settings, *model);
        });
    m_away->setOnRecap([alive, this](const AwayRecap& recap) {
        if (alive.lock()) postRecap(recap);
    });
    m_agents->start(model);
    // The callback above serves later changes; the settings in force at the start are applied
    // here.
    followSettings(m_agents->settings(), model);
    m_runs->start(model);
    m_events->start(model);
}

void AgentServices::stop() {
    if (!m_started || m_stopped) return;
    // Neither flag is ever reset, so a start after this does nothing and isStarted stays true.
    m_stopped = true;
    m_agents->stop();
    m_away->stop();
    m_events->stop();
    m_runs->stop();
    m_activity->stop();
}

void AgentServices::addUsageLimitRun(const std::string& message) { m_runs->addUsageLimitRun(message); }

void AgentServices::handle(const AgentHookEvent& event) { m_agents->handle(event); }

void AgentServices::sessionsChanged(const std::vector<AgentSession>& old, const std::vector<AgentSession>& current) {
    // The switch is read at each change, so turning it off stops new banners from the next update
    // while old ones are still withdrawn.
    m_notifier.update(old, current, m_agents->settings().notifyNeedsYou);
    // What the agents did while the user was away goes into the recap.
    m_away->observe(current);
    m_events->agentSessionsChanged(old, current);
}

// Only while the away watch runs: long idleness opens an absence, fresh input closes one, unless
// the screen is locked or asleep, when the away watch's own events decide.
std::optional<IdleRange> AgentServices::idleRange() const {
    if (!m_away->isRunning()) return std::nullopt;
    // Leaving takes 1800 s of idleness and returning a reading below 60 s. A reading of 900 s fits
    // neither range, so it changes nothing whether the user is present or away.
    if (!m_away->tracker().isAway()) return IdleRange{.from = awayAfterSeconds};
    if (m_away->isLocked() || m_away->screensAsleep()) return std::nullopt;
    return IdleRange{.below = backBelowSeconds};
}

// A reading after a sample, checked again against the state of now.
void AgentServices::idleRead(double seconds) {
    // The state may have moved on since the sample was asked for: a reading of 2000 s that arrives
    // once an absence is open is held against the limit of 60 s and ignored.
    const auto range = idleRange();
    if (!range || !range->contains(seconds)) return;
    if (m_away->tracker().isAway()) {
        m_away->returned();
    } else {
        m_away->leave(AwayReason::idle, seconds);
    }
}

void AgentServices::followSettings(const AgentSettings& settings, KeepAwakeModel& model) {
    if (settings.enabled && settings.awayRecap) {
        m_away->start(model, m_agents);
    } else {
        m_away->stop();
    }
}

AgentNotifier::Banner AgentServices::recapBanner(const AwayRecap& recap) {
    return AgentNotifier::Banner{
        .id = recapIdentifier,
        .title = replacingAll(recap.title(), "While You Were Away", "While you were away"),
        .body = recap.notificationBody(),
        .sound = false,
        .replaces = true,
    };
}

// The needs-you switch governs this summary as well; the recap switch only whether absences are
// watched at all.
void AgentServices::postRecap(const AwayRecap& recap) {
    // Posted directly, so the id never enters the notifier's posted set and update does not
    // withdraw the recap when sessions change.
    if (m_agents->settings().notifyNeedsYou) m_notifier.post(recapBanner(recap));
}

}  // namespace beamwisp
