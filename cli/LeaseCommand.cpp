#include "Commands.hpp"
#include "ControlClient.hpp"
#include "Output.hpp"

namespace beamwisp::cli {

// Scripts renew leases often, so a carried-out command prints nothing.
int lease(const CLICommand& command) {
    const ControlReply reply = exchange(*command.request());
    if (!reply.response) return unanswered(reply);
    if (!reply.response->ok) return refused(*reply.response);
    return 0;
}

}  // namespace beamwisp::cli
