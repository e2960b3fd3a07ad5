#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for NetworkManager on a private system bus. Its settings service lists the saved
// connections it is given, in order, and each answers GetSettings with its type and, for a Wi-Fi
// connection, its SSID bytes. The manager lists its devices (GetDevices); a device has its
// DeviceType and, when wireless, the ActiveAccessPoint of Device.Wireless; an access point has
// its Ssid. The test changes them, and NetworkManager tells of it as it does.
class FakeNetworkManager {
public:
    struct Connection {
        std::optional<std::string> ssid;  // bytes, as stored; absent: a wired connection
    };
    struct Device {
        bool wireless = true;
        std::optional<std::size_t> activeAccessPoint{};  // an index of the access points
    };

    FakeNetworkManager(const PrivateBus& systemBus, std::vector<Connection> connections,
                       std::vector<Device> devices = {}, std::vector<std::string> accessPointSsids = {});
    ~FakeNetworkManager();

    static std::string devicePath(std::size_t index);
    static std::string accessPointPath(std::size_t index);

    // Each emits what NetworkManager emits for the change: PropertiesChanged of Device.Wireless
    // or AccessPoint, or the device's StateChanged.
    void setActiveAccessPoint(std::size_t device, std::optional<std::size_t> accessPoint);
    void setSsid(std::size_t accessPoint, const std::string& ssid);
    void changeState(std::size_t device);

private:
    struct State;
    static void exportDevices(Bus& bus, const std::shared_ptr<State>& state);
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
