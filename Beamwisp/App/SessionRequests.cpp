/*
 * Turns a remote request into one call on the keep-awake model, then reads the model's state after
 * that call, so the reply reports what the command left behind. A status request makes no call and
 * goes straight to that reading, while the refused commands return before it and leave the model
 * alone.
 */
#include "Beamwisp/App/SessionRequests.hpp"

#include "Beamwisp/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Remote/StatusReport.hpp"

namespace beamwisp {

RemoteResponse answerSessionRequest(KeepAwakeModel& model, const RemoteRequest& request) {
    switch (request.command) {
    case RemoteRequest::Command::start:
        model.applyURLCommand(URLCommand::start(request.duration(), request.display));
        break;
    case RemoteRequest::Command::stop: model.applyURLCommand(URLCommand::stop()); break;
    case RemoteRequest::Command::toggle: model.applyURLCommand(URLCommand::toggle(request.display)); break;
    // An extend without a delta adjusts by 0 and still gets a success reply.
    case RemoteRequest::Command::extend: model.adjustManualSession(request.delta.value_or(0)); break;
    case RemoteRequest::Command::status: break;
    case RemoteRequest::Command::leaseAcquire:
    case RemoteRequest::Command::leaseHeartbeat:
    case RemoteRequest::Command::leaseRelease:
    case RemoteRequest::Command::agentEvent:
        return RemoteResponse::failure("This version of Beamwisp doesn't take that request yet.");
    }
    return RemoteResponse{true, std::nullopt, StatusReport::from(model.state())};
}

}  // namespace beamwisp
