/*
 * Follows NetworkManager by signals and queries it for the current network name. start subscribes
 * and then fills two sets of object paths, wireless devices and their active access points; the
 * signal handlers use these sets to ignore other objects and add to them as devices connect.
 * Relevant signals end in changed, which defers onChange to the main queue. The static name lookup
 * uses none of this state and asks the bus afresh.
 */
#include "Linux/Signals/WiFiMonitor.hpp"

#include "Foundation/MainQueue.hpp"
#include "Foundation/Text.hpp"
#include "Linux/DBus/BusNames.hpp"
#include "Linux/DBus/PropertiesChanged.hpp"

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

constexpr char networkManagerPath[] = "/org/freedesktop/NetworkManager";
constexpr char deviceInterface[] = "org.freedesktop.NetworkManager.Device";
constexpr char wirelessInterface[] = "org.freedesktop.NetworkManager.Device.Wireless";
constexpr char accessPointInterface[] = "org.freedesktop.NetworkManager.AccessPoint";
constexpr std::uint32_t wifiDeviceType = 2;  // NM_DEVICE_TYPE_WIFI
constexpr Bus::Timeout startTimeout = 1s;

std::vector<std::string> devices(Bus& bus, Bus::Timeout timeout) {
    auto call = bus.newMethodCall(networkManager, networkManagerPath, networkManager, "GetDevices");
    if (!call) return {};
    auto reply = bus.call(*call, timeout);
    if (!reply || reply->enter('a', "o") < 0) return {};
    std::vector<std::string> paths;
    // read gives 0 at the end of the array and a negative value on error; either ends the loop
    // with the paths gathered so far.
    for (const char* path = nullptr; reply->read("o", &path) > 0;) paths.emplace_back(path);
    return paths;
}

bool isWireless(Bus& bus, const std::string& device, Bus::Timeout timeout) {
    auto reply = bus.getProperty(networkManager, device, deviceInterface, "DeviceType", "u", timeout);
    std::uint32_t type = 0;
    return reply && reply->read("u", &type) > 0 && type == wifiDeviceType;
}

std::optional<std::string> activeAccessPoint(Bus& bus, const std::string& device, Bus::Timeout timeout) {
    auto reply = bus.getProperty(networkManager, device, wirelessInterface, "ActiveAccessPoint", "o", timeout);
    const char* path = nullptr;
    // NetworkManager gives the path "/" when there is no active access point, so it counts as
    // none.
    if (!reply || reply->read("o", &path) <= 0 || std::string_view(path) == "/") return std::nullopt;
    return path;
}

std::optional<std::string> ssid(Bus& bus, const std::string& accessPoint, Bus::Timeout timeout) {
    auto reply = bus.getProperty(networkManager, accessPoint, accessPointInterface, "Ssid", "ay", timeout);
    const void* bytes = nullptr;
    std::size_t size = 0;
    // An SSID is raw bytes with no promised encoding. The bytes belong to the reply, so they are
    // turned into a string of its own before the reply goes away.
    if (!reply || sd_bus_message_read_array(reply->get(), 'y', &bytes, &size) < 0) return std::nullopt;
    return Text::utf8(Text::codePoints(std::string_view(static_cast<const char*>(bytes), size)));
}

}  // namespace

WiFiMonitor::WiFiMonitor(Bus& systemBus) : m_bus(systemBus) {}

WiFiMonitor::~WiFiMonitor() { stop(); }

void WiFiMonitor::start() {
    const auto subscribe = [this](const std::string& interface, const std::string& member, auto handler) {
        auto slot = m_bus.subscribe({networkManager, "", interface, member}, handler);
        // A subscription that fails is left out and the others still work. The kept slots are what
        // stop clears.
        if (slot) m_subscriptions.push_back(std::move(*slot));
    };
    subscribe(propertiesInterface, "PropertiesChanged", [this](Message& signal) {
        const auto path = signal.path();
        const auto properties = PropertiesChanged::read(signal);
        if (!properties) return;
        if (properties->interface == wirelessInterface && properties->mentions("ActiveAccessPoint")) {
            // A device that appeared after start becomes known here, so its later StateChanged
            // signals pass the check below.
            m_wirelessDevices.insert(path);
            // The property can be mentioned without a path for it; the change is told all the
            // same.
            if (const auto point = properties->objectPaths.find("ActiveAccessPoint");
                point != properties->objectPaths.end()) {
                m_activeAccessPoints.insert(point->second);
            }
            changed();
        } else if (properties->interface == accessPointInterface && properties->mentions("Ssid") &&
                   m_activeAccessPoints.contains(path)) {
            changed();
        }
    });
    subscribe(deviceInterface, "StateChanged", [this](Message& signal) {
        // Wired devices send StateChanged too, so only paths known as wireless count.
        if (m_wirelessDevices.contains(signal.path())) changed();
    });
    // Comes after subscribing, so a change between the two steps is not lost.
    learnDevices();
}

void WiFiMonitor::stop() {
    m_subscriptions.clear();
    m_wirelessDevices.clear();
    m_activeAccessPoints.clear();
}

std::optional<std::string> WiFiMonitor::currentNetworkName(Bus& systemBus, Bus::Timeout timeout) {
    for (const auto& device : devices(systemBus, timeout)) {
        if (!isWireless(systemBus, device, timeout)) continue;
        // The first connected device decides: if its SSID can't be read, no later device is tried.
        // Each query has its own timeout, so with two wired devices ahead of one connected
        // wireless device, six calls may each wait.
        if (const auto point = activeAccessPoint(systemBus, device, timeout)) return ssid(systemBus, *point, timeout);
    }
    return std::nullopt;
}

void WiFiMonitor::learnDevices() {
    for (const auto& device : devices(m_bus, startTimeout)) {
        if (!isWireless(m_bus, device, startTimeout)) continue;
        m_wirelessDevices.insert(device);
        if (const auto point = activeAccessPoint(m_bus, device, startTimeout)) m_activeAccessPoints.insert(*point);
    }
}

void WiFiMonitor::changed() {
    // The weak pointer expires with the monitor, so a queued turn never touches a destroyed
    // `this`.
    MainQueue::shared().async([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || !onChange) return;
        onChange();
    });
}

}  // namespace beamwisp
