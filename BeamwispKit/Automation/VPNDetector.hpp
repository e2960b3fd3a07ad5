#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One network interface as the system lists it.
struct NetworkInterface {
    std::string name;  // the system's name, such as "wg0" or "tun3"
    bool isUp = false;
    bool hasIPv4 = false;

    friend bool operator==(const NetworkInterface& a, const NetworkInterface& b);
};

// Tells a connected VPN from the network interfaces.
namespace VPNDetector {

// Name prefixes of tunnel interfaces, compared case-sensitively.
inline constexpr std::array<std::string_view, 6> tunnelPrefixes = {"utun", "ipsec", "ppp", "tun", "tap", "wg"};

// A tunnel interface that is up and has an IPv4 address.
bool isConnected(const std::vector<NetworkInterface>& interfaces);

}  // namespace VPNDetector

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::NetworkInterface> {
    std::size_t operator()(const beamwisp::NetworkInterface& interface) const noexcept;
};
