#include "helper/HelperService.hpp"

#include <set>

namespace beamwisp {

HelperService::HelperService(LidSleepSwitching& lidSwitch, SleepMarker marker, Clock clock, Logger logger)
    : m_switch(lidSwitch),
      m_marker(std::move(marker)),
      m_clock(std::move(clock)),
      m_logger(std::move(logger)) {}

void HelperService::recoverAtLaunch() {
    const bool markerPresent = m_marker.exists();
    if (markerPresent) m_logger.notice("Restoring sleep left off by an earlier run");
    perform(m_guard.launch(markerPresent, m_clock()));
}

long long HelperService::connectClient() { return ++m_nextClientID; }

void HelperService::disconnect(long long client) {
    const auto actions = m_guard.disconnect(client, m_clock());
    if (actions.empty()) return;
    m_logger.notice("Client {} went away; sleep restored", {client});
    perform(actions);
}

HelperReply HelperService::handle(long long client, HelperCommand command) {
    switch (command) {
    case HelperCommand::enable: return enable(client);
    case HelperCommand::heartbeat: return heartbeat(client);
    case HelperCommand::restore: return restore(client);
    }
    return {false, HelperSleepState::normal};
}

HelperReply HelperService::enable(long long client) {
    // A restore still pending means the switch-off that is left is the helper's own, not someone
    // else's: taking it over as owned keeps the retry from switching sleep on under this lease.
    const bool alreadyDisabled = !m_restorePending && m_switch.sleepDisabled().value_or(false);
    m_restorePending = false;
    const auto actions = m_guard.enable(client, alreadyDisabled, m_clock());
    countOnlyTheHolder();
    if (!perform(actions)) {
        perform(m_guard.restore(client));
        countOnlyTheHolder();
        return {false, HelperSleepState::normal};
    }
    if (!actions.empty()) m_logger.notice("Sleep disabled for client {}", {client});
    return {true, stateAfterSuccess()};
}

HelperReply HelperService::heartbeat(long long client) {
    if (!m_guard.heartbeat(client, m_clock())) return {false, HelperSleepState::normal};
    if (m_guard.owned) return {true, HelperSleepState::heldByBeamwisp};
    // The lease was given while something else kept lid sleep off. Once that has gone, nothing
    // holds the lid any more: the helper takes the switch itself, as an enable does.
    if (outsideState() == HelperSleepState::disabledElsewhere) return {true, HelperSleepState::disabledElsewhere};
    return enable(client);
}

HelperReply HelperService::restore(long long client) {
    const auto actions = m_guard.restore(client);
    if (!actions.empty()) m_logger.notice("Sleep restored at client {}'s request", {client});
    const bool restored = perform(actions);
    countOnlyTheHolder();
    return {restored, std::nullopt};
}

bool HelperService::tick() {
    const Date now = m_clock();
    if (const auto actions = m_guard.tick(now); !actions.empty()) {
        m_logger.notice("Lease expired without a heartbeat; sleep restored");
        perform(actions);
    }
    countOnlyTheHolder();
    if (m_restorePending) {
        if (!m_switch.setSleepDisabled(false)) return false;  // never exit with sleep left off
        m_restorePending = false;
        m_marker.remove();
    }
    return m_guard.shouldExit(now);
}

void HelperService::terminate() { perform(m_guard.terminate()); }

bool HelperService::perform(const SleepGuard::Actions& actions) {
    bool succeeded = true;
    bool keepMarker = false;
    for (const auto& action : actions) {
        switch (action.kind()) {
        case SleepGuardAction::Kind::setSleepDisabled: {
            const bool disable = *action.sleepDisabled();
            if (m_switch.setSleepDisabled(disable)) {
                if (!disable) m_restorePending = false;
                break;
            }
            succeeded = false;
            if (disable) {
                m_logger.error("logind couldn't disable sleep");
            } else {
                m_restorePending = true;
                keepMarker = true;  // the marker goes only once sleep is back on
                m_logger.error("logind couldn't restore sleep; will retry");
            }
            break;
        }
        case SleepGuardAction::Kind::writeMarker: m_marker.write(); break;
        case SleepGuardAction::Kind::removeMarker:
            if (!keepMarker) m_marker.remove();
            break;
        }
    }
    return succeeded;
}

void HelperService::countOnlyTheHolder() {
    const Date now = m_clock();
    if (m_guard.leaseHolder) m_guard.connect(*m_guard.leaseHolder, now);
    // A connection other than the holder's has no lease to give back: leaving returns nothing.
    for (const long long client : std::set(m_guard.connections)) {
        if (client != m_guard.leaseHolder) m_guard.disconnect(client, now);
    }
}

HelperSleepState HelperService::outsideState() {
    return m_switch.sleepDisabled().value_or(false) ? HelperSleepState::disabledElsewhere : HelperSleepState::normal;
}

HelperSleepState HelperService::stateAfterSuccess() {
    return m_guard.owned ? HelperSleepState::heldByBeamwisp : outsideState();
}

}  // namespace beamwisp
