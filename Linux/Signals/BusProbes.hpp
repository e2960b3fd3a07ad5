#pragma once

#include "Linux/DBus/Bus.hpp"

#include <string>
#include <vector>

// Questions asked of system services on the system bus. Each answers an empty list on any
// failure: no service, an error, a silent service (the time-out), or an answer of another shape.
namespace beamwisp::BusProbes {

// BlueZ: the devices with Connected true, named by their Alias, else their Name (unnamed ones
// left out), in the order the object manager lists them. Linux asks no permission for this.
std::vector<std::string> connectedBluetoothDeviceNames(Bus& systemBus, Bus::Timeout timeout);

// NetworkManager: the SSIDs of the saved Wi-Fi connections, in connection order, each once (at
// its first position); empty SSIDs skipped, invalid UTF-8 read as U+FFFD.
std::vector<std::string> knownWiFiNetworkNames(Bus& systemBus, Bus::Timeout timeout);

}  // namespace beamwisp::BusProbes
