#pragma once

#include "Linux/DBus/Bus.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

// Tells of Wi-Fi network and link changes, from NetworkManager on the system bus: a wireless
// device's active access point changing, its state changing, and the SSID of an active access
// point changing. Signals count only from the connection that owns NetworkManager's name. Each
// change reaches `onChange` on a later turn of the main queue, and not at all once the monitor is
// gone. The bus is driven by the main loop. Main thread only.
class WiFiMonitor {
public:
    explicit WiFiMonitor(Bus& systemBus);
    ~WiFiMonitor();
    WiFiMonitor(const WiFiMonitor&) = delete;
    WiFiMonitor& operator=(const WiFiMonitor&) = delete;

    std::function<void()> onChange;

    // Subscribes and learns the wireless devices; a NetworkManager that isn't there is no error:
    // nothing is told then. `stop` keeps `onChange`, so a change already on its way arrives.
    void start();
    void stop();

    // The SSID of the first wireless device's active access point (invalid UTF-8 replaced);
    // absent when no wireless device is connected or NetworkManager doesn't answer.
    static std::optional<std::string> currentNetworkName(Bus& systemBus, Bus::Timeout timeout);

private:
    void changed();
    void learnDevices();

    Bus& m_bus;
    std::vector<BusSlot> m_subscriptions;
    std::set<std::string> m_wirelessDevices;
    std::set<std::string> m_activeAccessPoints;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace beamwisp
