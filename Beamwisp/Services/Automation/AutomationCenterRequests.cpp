#include "Beamwisp/Services/Automation/AutomationCenter.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Remote/AgentHookInput.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp {

namespace {

// Counted in characters, as the user sees them.
constexpr std::size_t maxLeaseIDCharacters = 128;
constexpr std::size_t maxLeaseLabelCharacters = 200;

// Every other way in (the command line, the URL scheme, shortcuts) keeps a session's minutes and
// an extension within a week; a bare request is held to the same, so no client can start a
// session that has already ended or push an end date past what the arithmetic holds.
constexpr long long maxMinutes = DurationParser::maxMinutes;

std::string quoted(const std::string& id) { return "“" + id + "”"; }

}  // namespace

std::optional<std::string> AutomationCenter::normalizedLeaseID(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    std::string trimmed = Text::trimmingWhitespaceAndNewlines(*id);
    if (trimmed.empty() || Text::characterCount(trimmed) > maxLeaseIDCharacters) return std::nullopt;
    return trimmed;
}

RemoteControlServer::Handler AutomationCenter::requestHandler() {
    return [alive = std::weak_ptr<const bool>(m_alive), center = this](const RemoteRequest& request) {
        if (!alive.lock()) return RemoteResponse::failure(shuttingDown);
        return center->handleRemoteRequest(request);
    };
}

RemoteResponse AutomationCenter::handleRemoteRequest(const RemoteRequest& request) {
    const Date now = m_surroundings.clock.now();
    using Command = RemoteRequest::Command;
    switch (request.command) {
    case Command::start: return start(request, now);
    case Command::stop: return stopSession(now);
    case Command::toggle: m_model.applyURLCommand(URLCommand::toggle(request.display)); break;
    case Command::extend: return extend(request);
    case Command::status: break;
    case Command::leaseAcquire: return acquireLease(request, now);
    case Command::leaseHeartbeat: return heartbeatLease(request, now);
    case Command::leaseRelease: return releaseLease(request);
    case Command::agentEvent: return agentEvent(request, now);
    }
    return statusReply();
}

RemoteResponse AutomationCenter::statusReply() const {
    StatusReport report = StatusReport::from(m_model.state());
    report.assertionFailed = report.awake && m_model.assertionFailed();
    return RemoteResponse{true, std::nullopt, std::move(report)};
}

RemoteResponse AutomationCenter::start(const RemoteRequest& request, Date now) {
    const AwakeDuration duration = request.duration().value_or(m_model.settings().defaultDuration);
    if (const auto minutes = duration.minuteCount(); minutes && (*minutes < 1 || *minutes > maxMinutes)) {
        return RemoteResponse::failure("start takes 1 to " + std::to_string(maxMinutes) + " minutes.");
    }
    if (const auto until = duration.untilDate(); until && !(*until <= AwakeDuration::latestEnd(now))) {
        return RemoteResponse::failure("start takes an end time at most " + std::to_string(maxMinutes) +
                                       " minutes ahead.");
    }
    m_model.start(duration, request.display);
    return statusReply();
}

RemoteResponse AutomationCenter::stopSession(Date now) {
    m_model.controller().stopManual(now, KeepAwakeModel::stoppedReason);
    m_model.refresh();
    return statusReply();
}

RemoteResponse AutomationCenter::extend(const RemoteRequest& request) {
    if (!request.delta || *request.delta == 0) return RemoteResponse::failure("extend needs a number of minutes.");
    if (*request.delta < -maxMinutes || *request.delta > maxMinutes) {
        return RemoteResponse::failure("extend takes at most " + std::to_string(maxMinutes) + " minutes either way.");
    }
    m_model.adjustManualSession(*request.delta);
    return statusReply();
}

RemoteResponse AutomationCenter::acquireLease(const RemoteRequest& request, Date now) {
    const auto id = normalizedLeaseID(request.leaseID);
    if (!id) return RemoteResponse::failure("A lease needs an --id of up to 128 characters.");
    std::optional<std::string> label;
    if (request.label) label = Text::prefix(*request.label, maxLeaseLabelCharacters);
    m_state.leases.acquire(*id, std::move(label), request.ttl, request.display, now);
    evaluate();
    return statusReply();
}

RemoteResponse AutomationCenter::heartbeatLease(const RemoteRequest& request, Date now) {
    const auto id = normalizedLeaseID(request.leaseID);
    if (!id) return RemoteResponse::failure("A lease needs an --id.");
    const bool renewed = m_state.leases.heartbeat(*id, request.ttl, now).has_value();
    // A lease that lapsed meanwhile is swept by the heartbeat; its holder goes now either way.
    evaluate();
    if (!renewed)
        return RemoteResponse::failure("No lease " + quoted(*id) + ". It may have expired; acquire it again.");
    return statusReply();
}

RemoteResponse AutomationCenter::releaseLease(const RemoteRequest& request) {
    const auto id = normalizedLeaseID(request.leaseID);
    if (!id) return RemoteResponse::failure("A lease needs an --id.");
    const bool released = m_state.leases.release(*id);
    evaluate();
    if (!released) return RemoteResponse::failure("No lease " + quoted(*id) + ".");
    return statusReply();
}

// The usage-limit notice is scheduled before the hook event is applied, so a run planned from the
// message exists by the time the agent watch reacts to the same report.
RemoteResponse AutomationCenter::agentEvent(const RemoteRequest& request, Date now) {
    AgentEventServices* agents = m_surroundings.agents;
    if (agents && request.message) agents->addUsageLimitRun(AgentHookInput::clip(*request.message));
    const auto event = AgentHookEvent::from(request, now);
    if (agents && event) agents->handle(*event);
    return statusReply();
}

}  // namespace beamwisp
