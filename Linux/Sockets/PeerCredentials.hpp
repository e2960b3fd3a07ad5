#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <optional>

namespace beamwisp {

// The process, user and group at the other end of a connected local socket, as the kernel
// recorded them when the connection was made (SO_PEERCRED): the peer cannot forge them.
std::optional<ucred> peerCredentials(int fd);
// The peer's user alone.
std::optional<uid_t> peerUser(int fd);

}  // namespace beamwisp
