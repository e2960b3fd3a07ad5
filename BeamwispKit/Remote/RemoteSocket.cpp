#include "BeamwispKit/Remote/RemoteSocket.hpp"

#include <sys/un.h>

namespace beamwisp::RemoteSocket {
namespace {

// base + "/" + component, without doubling a "/" that base already ends with (the root stays "/").
std::string appendingComponent(std::string_view base, std::string_view component) {
    while (base.size() > 1 && base.ends_with('/')) base.remove_suffix(1);
    std::string result(base);
    if (!result.ends_with('/')) result += '/';
    result += component;
    return result;
}

}  // namespace

const std::size_t maxPathBytes = sizeof(sockaddr_un{}.sun_path) - 1;

std::string directory(const char* xdgDataHome, std::string_view home) {
    if (xdgDataHome && std::string_view(xdgDataHome).starts_with('/'))
        return appendingComponent(xdgDataHome, "Beamwisp");
    return appendingComponent(appendingComponent(home, ".local/share"), "Beamwisp");
}

tl::expected<std::string, RemoteServerState> path(const char* xdgDataHome, std::string_view home) {
    std::string socketPath = appendingComponent(directory(xdgDataHome, home), fileName);
    if (socketPath.size() > maxPathBytes) return tl::make_unexpected(RemoteServerState::pathTooLong());
    return socketPath;
}

}  // namespace beamwisp::RemoteSocket
