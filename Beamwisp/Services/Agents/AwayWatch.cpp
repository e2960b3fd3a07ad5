/*
 * Turns display, lock, sleep and session events into one absence in the tracker and, on return,
 * into a recap. handle() updates the lock and display flags, then calls leave() or returned().
 * Both need the model and the session list, which are held weakly, and do nothing once either is
 * gone. While an absence is open, observe() passes on what the sessions do and modelChanged() what
 * the model does.
 */
#include "Beamwisp/Services/Agents/AwayWatch.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include <algorithm>
#include <cmath>

namespace beamwisp {

AwayWatch::AwayWatch(Surroundings surroundings, QObject* parent) : QObject(parent), m_surroundings(surroundings) {}

AwayWatch::~AwayWatch() {
    // Stops the source alone, since stop() would also emit signals from an object being destroyed.
    if (m_running) m_surroundings.events.stop();
}

void AwayWatch::setRecap(std::optional<AwayRecap> recap) {
    if (recap == m_recap) return;
    m_recap = std::move(recap);
    Q_EMIT recapChanged();
}

void AwayWatch::start(KeepAwakeModel& model, std::weak_ptr<const AgentSessionList> agents) {
    m_model = &model;
    m_agents = std::move(agents);
    // A repeated start takes the new model and sessions but does not subscribe to the events
    // twice.
    if (m_running) return;
    m_running = true;
    QPointer<AwayWatch> self(this);
    m_surroundings.events.start([self](AwayEvent event) {
        if (self) self->handle(event);
    });
    Q_EMIT watchChanged();
}

void AwayWatch::stop() {
    if (!m_running) return;
    m_running = false;
    m_surroundings.events.stop();
    // Model connections may still be armed here; with no absence open, modelChanged() drops them
    // at the next change.
    m_tracker.cancel();
    setRecap(std::nullopt);
    Q_EMIT watchChanged();
}

void AwayWatch::handle(AwayEvent event) {
    switch (event) {
    case AwayEvent::displaysAsleep:
        // The flag is set before leave(), which emits watchChanged itself, so listeners already
        // read the new value.
        m_screensAsleep = true;
        leave(m_surroundings.events.isLidClosed() ? AwayReason::lid : AwayReason::display);
        break;
    case AwayEvent::displaysAwake:
        m_screensAsleep = false;
        // Displays that wake to a locked screen leave the absence open; screenUnlocked then closes
        // it.
        if (!m_locked) returned();
        break;
    case AwayEvent::willSleep: leave(AwayReason::sleep); break;
    case AwayEvent::sessionResigned: leave(AwayReason::lock); break;
    case AwayEvent::sessionActive:
        if (!m_locked && !m_screensAsleep) returned();
        break;
    case AwayEvent::screenLocked:
        m_locked = true;
        leave(AwayReason::lock);
        break;
    case AwayEvent::screenUnlocked:
        m_locked = false;
        if (!m_screensAsleep) returned();
        break;
    }
    Q_EMIT watchChanged();
}

namespace {

std::vector<AwaySession> awaySessions(const std::vector<AgentSession>& sessions) {
    std::vector<AwaySession> made;
    for (const AgentSession& session : sessions) made.push_back(AwaySession::from(session));
    return made;
}

}  // namespace

std::optional<std::vector<AwaySession>> AwayWatch::currentSessions() const {
    // A list that is gone gives nullopt and stops the caller, while an empty list still lets an
    // absence open.
    const auto agents = m_agents.lock();
    if (!agents) return std::nullopt;
    return awaySessions(agents->sessions());
}

void AwayWatch::observe(const std::vector<AgentSession>& sessions) {
    if (m_tracker.isAway()) m_tracker.observe(awaySessions(sessions));
}

void AwayWatch::leave(AwayReason reason, std::optional<double> idleSeconds) {
    if (!m_running || !m_model) return;
    const auto sessions = currentSessions();
    if (!sessions) return;
    const Date now = m_surroundings.clock.now();
    if (!idleSeconds && m_surroundings.idleTime) idleSeconds = m_surroundings.idleTime->secondsSinceLastInput();
    // With 600 s the absence starts ten minutes before now; 100,000 s is cut to 86,400 s.
    const double idle = idleSeconds.value_or(0);
    // A negative or undefined idle time counts as none.
    const double backdate = std::isnan(idle) ? 0 : std::clamp(idle, 0.0, maxIdleSeconds);
    // Asked before the tracker's leave(), after which a new absence would look like one already
    // open.
    if (!m_tracker.isAway()) setRecap(std::nullopt);
    m_tracker.leave(now.adding(-backdate), reason, m_model->power().percent, m_model->thermal(),
                    m_model->state().isAwake(), *sessions);
    // Locking and then display sleep call leave() twice in one absence; the second call must not
    // connect again.
    if (m_modelObservation.empty()) observeModel();
    Q_EMIT watchChanged();
}

void AwayWatch::returned() {
    if (!m_tracker.isAway() || !m_model) return;
    const auto sessions = currentSessions();
    if (!sessions) return;
    auto recap = m_tracker.returned(m_surroundings.clock.now(), m_model->power().percent, *sessions);
    // Emitted before the recap is checked, because the absence may close without earning one.
    Q_EMIT watchChanged();
    if (!recap) return;
    setRecap(*recap);
    if (m_onRecap) m_onRecap(*recap);
}

// One observation at a time of the model's state and thermal level, for as long as an absence
// is open: the first change of either ends it.
void AwayWatch::observeModel() {
    if (!m_model) return;
    m_modelObservation.push_back(connect(m_model, &KeepAwakeModel::stateChanged, this, &AwayWatch::modelChanged));
    m_modelObservation.push_back(connect(m_model, &KeepAwakeModel::thermalChanged, this, &AwayWatch::modelChanged));
}

void AwayWatch::modelChanged() {
    // Both connections go before observeModel() adds new ones, so none doubles up. They are armed
    // again only while the user is away.
    for (const auto& connection : m_modelObservation) disconnect(connection);
    m_modelObservation.clear();
    if (!m_tracker.isAway() || !m_model) return;
    m_tracker.awake(m_model->state().isAwake(), m_surroundings.clock.now());
    m_tracker.thermal(m_model->thermal());
    observeModel();
}

}  // namespace beamwisp
