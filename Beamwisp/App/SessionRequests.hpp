#pragma once

#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"

namespace beamwisp {

class KeepAwakeModel;

// Answers the control socket's session requests (start, stop, toggle, extend and status) with the
// keep-awake model, until the automation centre answers every request itself. Leases and agent
// events need the centre and are refused with a reason.
RemoteResponse answerSessionRequest(KeepAwakeModel& model, const RemoteRequest& request);

}  // namespace beamwisp
