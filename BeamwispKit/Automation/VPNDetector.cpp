/*
 * Answers whether a VPN is connected by looking for one interface that passes every test, and
 * defines equality and hashing for interfaces over the same three fields.
 */
#include "BeamwispKit/Automation/VPNDetector.hpp"

#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

bool operator==(const NetworkInterface& a, const NetworkInterface& b) {
    return CanonicalText::equal(a.name, b.name) && a.isUp == b.isUp && a.hasIPv4 == b.hasIPv4;
}

namespace VPNDetector {

// All conditions must hold for the same interface: "wg0" up with IPv4 gives true, while "utun2"
// without IPv4 beside "en0" with it gives false. An empty list gives false.
bool isConnected(const std::vector<NetworkInterface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& interface) {
        return interface.isUp && interface.hasIPv4 &&
               std::any_of(tunnelPrefixes.begin(), tunnelPrefixes.end(),
                           [&](std::string_view prefix) { return interface.name.starts_with(prefix); });
    });
}

}  // namespace VPNDetector
}  // namespace beamwisp

std::size_t std::hash<beamwisp::NetworkInterface>::operator()(
    const beamwisp::NetworkInterface& interface) const noexcept {
    return beamwisp::combinedHash(beamwisp::CanonicalText::hash(interface.name), interface.isUp, interface.hasIPv4);
}
