#pragma once

#include "Linux/DBus/Bus.hpp"

#include <optional>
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

// The readings of the answers, from a message positioned at its start. BlueZ's GetManagedObjects
// answer: the connected devices' names as above; empty for any other shape.
std::vector<std::string> connectedBluetoothDeviceNames(Message& managedObjects);
// A NetworkManager connection's GetSettings answer: its Wi-Fi SSID (invalid UTF-8 read as U+FFFD);
// absent when it has none or the answer has another shape.
std::optional<std::string> wiFiSSID(Message& settings);

}  // namespace beamwisp::BusProbes
