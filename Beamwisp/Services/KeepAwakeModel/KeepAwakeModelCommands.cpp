#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Remote/SessionAdjust.hpp"

namespace beamwisp {

void KeepAwakeModel::applyURLCommand(const URLCommand& command) {
    requireMainThread();
    switch (command.kind()) {
    case URLCommand::Kind::start:
        start(command.duration().value_or(m_settings.defaultDuration), command.display());
        return;
    case URLCommand::Kind::toggle:
        if (!manualHolder()) {
            start(m_settings.defaultDuration, command.display());
            return;
        }
        break;
    case URLCommand::Kind::extend: adjustManualSession(command.minutes().value_or(0)); return;
    case URLCommand::Kind::stop: break;
    }
    // A stop without a session is no error: the refresh simply finds nothing changed.
    m_controller.stopManual(m_system.clock.now(), stoppedReason);
    refresh();
}

void KeepAwakeModel::adjustManualSession(long long minutes) {
    requireMainThread();
    const auto manual = manualHolder();
    const Date now = m_system.clock.now();
    const auto outcome = SessionAdjust::adjust(manual ? &*manual : nullptr, minutes, now);
    switch (outcome.kind()) {
    // The controller holds the new end to a week ahead, however often the session is extended.
    case SessionAdjust::Outcome::Kind::start: start(*outcome.duration()); return;
    case SessionAdjust::Outcome::Kind::stop:
        m_controller.stopManual(m_system.clock.now(), stoppedReason);
        refresh();
        return;
    case SessionAdjust::Outcome::Kind::unchanged: return;
    }
}

}  // namespace beamwisp
