#pragma once

#include "BeamwispKit/Automation/VPNDetector.hpp"

#include <string>
#include <vector>

// The machine's network interfaces as the VPN check needs them.
namespace beamwisp::NetworkInterfaces {

// One address entry of an interface, as getifaddrs lists them (an interface appears once per address).
struct AddressEntry {
    std::string name;
    bool isUp = false;
    bool isIPv4 = false;
};

// One interface per name: up, and with an IPv4 address, when any of its entries is.
std::vector<NetworkInterface> merged(const std::vector<AddressEntry>& entries);
// The interfaces now (getifaddrs); empty when they can't be listed.
std::vector<NetworkInterface> current();

}  // namespace beamwisp::NetworkInterfaces
