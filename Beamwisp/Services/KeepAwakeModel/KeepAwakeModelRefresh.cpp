#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/SafetyNotification.hpp"
#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Support/EarliestDateAfter.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QPointer>

namespace beamwisp {

void KeepAwakeModel::refresh() {
    requireMainThread();
    if (m_isRefreshing) {
        deferRefresh();
        return;
    }
    m_isRefreshing = true;
    m_refreshDeferred = false;
    const Date now = m_system.clock.now();
    const UserContext& user = UserContext::current();
    const Calendar calendar = user.calendar();

    m_controller.tick(now, calendar, user.locale());
    followThermal(now);
    if (!m_safety.update(m_power, m_thermal, now).empty()) m_controller.stopManual(now, switchedToBatteryReason);
    m_controller.setSafetyPause(m_safety.reason(now), now);
    assign(m_overrideUntil, m_safety.isOverriding(now) ? m_safety.overrideUntil() : std::nullopt,
           &KeepAwakeModel::overrideUntilChanged);

    const KeepAwakeState previous = m_state;
    assign(m_state, m_controller.state(now), &KeepAwakeModel::stateChanged);
    const bool suppressedWhenDerived = m_controller.endActionsSuppressed();
    assign(m_ignoredAutomaticHolders, m_controller.ignoredAutomaticHolders(now),
           &KeepAwakeModel::ignoredAutomaticHoldersChanged);
    assign(m_automaticSuspendedUntil, m_controller.automaticSuspendedUntil(),
           &KeepAwakeModel::automaticSuspendedUntilChanged);
    assign(m_suspendedAutomaticHolders, m_controller.suspendedAutomaticHolders(now),
           &KeepAwakeModel::suspendedAutomaticHoldersChanged);

    if (m_state.kind() == KeepAwakeState::Kind::paused && previous.kind() != KeepAwakeState::Kind::paused) {
        postSafetyNotification(*m_state.safetyReason());
    }

    const auto idle = idleTimeIfWatched();
    updateDisplayYield(idle);
    m_engine.apply(m_controller.desiredAssertion(now, m_displayYielded));
    assign(m_assertionFailed, m_engine.refused() || assertionLost(), &KeepAwakeModel::assertionFailedChanged);
    scheduleWake(now, calendar, idle);

    const bool suppressed = takeEndActionsSuppressed(suppressedWhenDerived);
    if (m_state != previous) tellLifecycle(previous, m_state, suppressed);
    m_isRefreshing = false;

    persistSession();
    tellHeldChanges();
}

// Held by the engine, but no longer kept by the system.
bool KeepAwakeModel::assertionLost() const {
    const auto& held = m_engine.held();
    return held && m_system.assertionWatch && !m_system.assertionWatch->isInForce(held->id);
}

void KeepAwakeModel::deferRefresh() {
    m_refreshDeferred = true;
    post([](KeepAwakeModel& model) { model.refresh(); });
}

// The idle time matters only while a session keeps the display on under the screen-saver policy;
// it is read once per refresh, for the yield and for the wake.
std::optional<double> KeepAwakeModel::idleTimeIfWatched() {
    if (!m_isLive || !m_state.keepsDisplayOn() || !m_settings.screenSaver.enabled()) return std::nullopt;
    if (!m_system.idleTime) return std::nullopt;
    return m_system.idleTime->secondsSinceLastInput();
}

// An idle time that cannot be read never lets the display go.
void KeepAwakeModel::updateDisplayYield(std::optional<double> idle) {
    const bool yielded = idle && m_settings.screenSaver.yieldsDisplay(*idle);
    assign(m_displayYielded, yielded, &KeepAwakeModel::displayYieldedChanged);
}

void KeepAwakeModel::scheduleWake(Date now, const Calendar& calendar, std::optional<double> idle) {
    m_wake.reset();
    if (!m_isLive) return;
    EarliestDateAfter earliest(now);
    earliest.offer(m_controller.nextDeadline(now, calendar));
    earliest.offer(m_safety.nextDeadline(now));
    if (m_engine.refused()) earliest.offer(now.adding(refusedRetry));
    if (m_state.keepsDisplayOn()) {
        // Unknown idle time counts as fresh input: look again once the policy's time could be up.
        if (const auto check = m_settings.screenSaver.nextCheck(idle.value_or(0))) earliest.offer(now.adding(*check));
    }
    const auto at = earliest.date();
    if (!at) return;
    m_wake = m_system.clock.wake(at->adding(wakeDelay), [model = QPointer<KeepAwakeModel>(this)] {
        if (model) model->refresh();
    });
}

// The flag covers the change this refresh derived. A flag that code running inside the refresh set
// after the state was derived (a stop made from inside, whose refresh was deferred) belongs to the
// deferred refresh, which shows that change; so does any flag while one is deferred, as the two
// cannot be told apart.
bool KeepAwakeModel::takeEndActionsSuppressed(bool suppressedWhenDerived) {
    const bool taken = m_controller.takeEndActionsSuppressed();
    if (!m_refreshDeferred) return taken;
    if (taken) m_controller.suppressEndActions();
    return suppressedWhenDerived;
}

void KeepAwakeModel::tellLifecycle(const KeepAwakeState& previous, const KeepAwakeState& current,
                                   bool endActionsSuppressed) {
    if (m_lifecycle.expired()) return;
    post([observer = m_lifecycle, previous, current, endActionsSuppressed](KeepAwakeModel&) {
        if (const auto lifecycle = observer.lock())
            lifecycle->sessionStateChanged(previous, current, endActionsSuppressed);
    });
}

void KeepAwakeModel::postSafetyNotification(const SafetyReason& reason) {
    if (!m_isLive || !m_system.notifications) return;
    if (!m_defaults.boolValue(AlertDefaults::safety)) return;
    // The desktop's answer does not matter: a pause that shows nothing is still a pause.
    post([request = SafetyNotification::request(reason)](KeepAwakeModel& model) {
        model.m_system.notifications->add(request);
    });
}

}  // namespace beamwisp
