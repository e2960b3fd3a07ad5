#pragma once

#include "BeamwispKit/Remote/RemoteServerState.hpp"

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Where the control socket lives and how much one request line may carry.
namespace beamwisp::RemoteSocket {

inline constexpr std::string_view fileName = "beamwisp.sock";
// A request line's limit in bytes, its line feed included.
inline constexpr std::size_t maxMessageBytes = 65536;
// The answer to a request line over that limit, from the tool before it sends or from the server.
inline constexpr const char* requestTooLong = "That request is too long for Beamwisp.";
// The longest path a socket address holds: sun_path less its terminating NUL.
extern const std::size_t maxPathBytes;

// The application's support folder (ApplicationSupport::folder), where the socket lives.
std::string directory(const char* xdgDataHome, std::string_view home);

// directory() followed by "/beamwisp.sock"; RemoteServerState::pathTooLong() when it is longer
// than maxPathBytes.
tl::expected<std::string, RemoteServerState> path(const char* xdgDataHome, std::string_view home);

}  // namespace beamwisp::RemoteSocket
