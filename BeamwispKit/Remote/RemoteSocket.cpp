/*
 * Works out the control socket's path and refuses one that a socket address cannot hold.
 */
#include "BeamwispKit/Remote/RemoteSocket.hpp"

#include "Foundation/ApplicationSupport.hpp"
#include "Foundation/PathText.hpp"

#include <sys/un.h>

namespace beamwisp::RemoteSocket {

// Taken from the platform's own struct because the size differs between systems: Linux has 108
// bytes, which gives 107 here.
const std::size_t maxPathBytes = sizeof(sockaddr_un{}.sun_path) - 1;

std::string directory(const char* xdgDataHome, std::string_view home) {
    return ApplicationSupport::folder(xdgDataHome, home);
}

tl::expected<std::string, RemoteServerState> path(const char* xdgDataHome, std::string_view home) {
    std::string socketPath = PathText::appendingPathComponent(directory(xdgDataHome, home), fileName);
    // size() counts bytes, not characters, so a non-ASCII folder name uses up the limit sooner.
    if (socketPath.size() > maxPathBytes) return tl::make_unexpected(RemoteServerState::pathTooLong());
    return socketPath;
}

}  // namespace beamwisp::RemoteSocket
