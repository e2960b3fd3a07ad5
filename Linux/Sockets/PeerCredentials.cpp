/*
 * Reads a socket peer's credentials with getsockopt; when that call fails, for example on a bad
 * descriptor, the result is empty and the reason stays in errno.
 */
#include "Linux/Sockets/PeerCredentials.hpp"

namespace beamwisp {

std::optional<ucred> peerCredentials(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials;
}

std::optional<uid_t> peerUser(int fd) {
    const auto credentials = peerCredentials(fd);
    if (!credentials) return std::nullopt;
    return credentials->uid;
}

}  // namespace beamwisp
