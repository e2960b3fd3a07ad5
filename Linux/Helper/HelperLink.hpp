#pragma once

#include "BeamwispKit/ClosedLid/HelperCommand.hpp"
#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"

#include <functional>
#include <optional>

namespace beamwisp {

// One connection to the closed-lid helper, as the application uses it: one command at a time, and
// every command sent ends in exactly one answer on a later turn of the loop, also when the
// connection is closed (by either side) or destroyed while the command is in flight.
class HelperLink {
public:
    // The reply, or nothing when the command failed (not delivered, no reply, the connection gone).
    using Answer = std::function<void(std::optional<HelperReply>)>;

    // Closes, as close() does.
    virtual ~HelperLink() = default;
    // A command sent while another is in flight fails.
    virtual void send(HelperCommand command, Answer answer) = 0;
    // Ends the connection, which makes the helper restore what it held for it; a command in flight
    // fails.
    virtual void close() = 0;
};

}  // namespace beamwisp
