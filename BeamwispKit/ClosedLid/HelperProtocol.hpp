#pragma once

#include "BeamwispKit/ClosedLid/HelperCommand.hpp"
#include "BeamwispKit/ClosedLid/HelperSleepState.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The helper's answer to one command: whether it worked and, for enable and heartbeat, the state
// of lid sleep. Restore answers without a state.
struct HelperReply {
    bool ok = false;
    std::optional<HelperSleepState> state;

    friend bool operator==(const HelperReply&, const HelperReply&) = default;
};

// The lines that travel between the application and its helper over their one connection: a
// command `{"cmd":"enable"}` in, a reply `{"ok":true,"state":1}` out, each ending in "\n".
namespace HelperProtocol {

// The longest line either side takes, without its newline. A longer one ends the connection.
inline constexpr std::size_t maxLineBytes = 256;

std::string commandLine(HelperCommand command);
// The command of one line (its newline taken off); absent for anything but an object whose "cmd"
// names a command. Other members are ignored.
std::optional<HelperCommand> parseCommand(std::string_view line);

std::string replyLine(const HelperReply& reply);
// The reply of one line; absent unless "ok" is a Boolean. A "state" outside 0 to 2, or not a
// whole number, reads as absent.
std::optional<HelperReply> parseReply(std::string_view line);

}  // namespace HelperProtocol

}  // namespace beamwisp
