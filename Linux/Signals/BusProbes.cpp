/*
 * Asks BlueZ and NetworkManager over D-Bus and picks a few strings out of their nested
 * dictionaries. The functions that take a Bus send the calls and pass the replies to those that
 * take a Message. These walk a reply strictly forwards: readGroup looks for one named group, and
 * readVariants hands over its entries one at a time. Each step must leave the message just behind
 * what it read, because sd-bus refuses to leave a container that still has unread contents.
 */
#include "Linux/Signals/BusProbes.hpp"

#include "Foundation/Text.hpp"
#include "Linux/DBus/BusNames.hpp"

#include <algorithm>
#include <optional>

namespace beamwisp::BusProbes {
namespace {

constexpr char bluez[] = "org.bluez";

// Reads "sv" entries of an a{sv} the message is inside, handing each key and its message
// (positioned at the variant) to `read`, which must consume the variant; false on a malformed message.
template <typename Read>
bool readVariants(Message& message, Read read) {
    // Entering an entry gives a negative number on an error and 0 at the end of the array, so an
    // empty array counts as a success.
    while (true) {
        const int entered = message.enter('e', "sv");
        if (entered < 0) return false;
        if (entered == 0) return true;
        const auto key = message.readString();
        if (!key || !read(*key) || message.exit() < 0) return false;
    }
}

int skipVariant(Message& message) { return sd_bus_message_skip(message.get(), "v"); }

// Absent when the variant holds something other than a string, which readDevice takes as a
// malformed answer.
std::optional<std::string> readTextVariant(Message& message) {
    if (message.enter('v', "s") <= 0) return std::nullopt;
    auto text = message.readString();
    if (!text || message.exit() < 0) return std::nullopt;
    return *text;
}

// A property that the answer doesn't mention keeps its default, so a device without Connected
// counts as not connected.
struct Device {
    bool connected = false;
    std::optional<std::string> alias, name;
};

// One a{sv} of org.bluez.Device1's properties.
bool readDevice(Message& message, Device& device) {
    return readVariants(message, [&](const std::string& key) {
        if (key == "Connected") {
            // sd-bus stores a D-Bus boolean as an int; a C++ bool would be too small for what it
            // writes.
            int value = 0;
            if (message.enter('v', "b") <= 0 || message.read("b", &value) < 0 || message.exit() < 0) return false;
            device.connected = value != 0;
            return true;
        }
        if (key == "Alias" || key == "Name") {
            auto text = readTextVariant(message);
            if (!text) return false;
            (key == "Alias" ? device.alias : device.name) = std::move(text);
            return true;
        }
        return skipVariant(message) >= 0;
    });
}

// Walks an a{sa{sv}} (interfaces or setting groups with their values), handing the values of the
// group named `wanted` to `read` (positioned inside their a{sv}); the others are skipped. False on
// a malformed message.
template <typename Read>
bool readGroup(Message& message, std::string_view wanted, Read read) {
    if (message.enter('a', "{sa{sv}}") < 0) return false;
    while (true) {
        const int entered = message.enter('e', "sa{sv}");
        if (entered < 0) return false;
        // Breaks instead of returning, because the outer array must still be closed: a caller may
        // be inside an entry of its own that it has to leave next.
        if (entered == 0) break;
        const auto group = message.readString();
        if (!group) return false;
        if (*group == wanted) {
            // `read` has to reach the end of the group's values, or the exit after it fails and
            // the whole answer is dropped.
            if (message.enter('a', "{sv}") < 0 || !read() || message.exit() < 0) return false;
        } else if (sd_bus_message_skip(message.get(), "a{sv}") < 0) {
            return false;
        }
        if (message.exit() < 0) return false;
    }
    return message.exit() >= 0;
}

}  // namespace

std::optional<std::string> wiFiSSID(Message& settings) {
    std::optional<std::string> ssid;
    const bool read = readGroup(settings, "802-11-wireless", [&] {
        return readVariants(settings, [&](const std::string& key) {
            if (key != "ssid") return skipVariant(settings) >= 0;
            // An SSID arrives as raw bytes, not as a D-Bus string. `bytes` points into the
            // message's own memory, so the text is made from it while the message is alive.
            const void* bytes = nullptr;
            std::size_t size = 0;
            if (settings.enter('v', "ay") <= 0 || sd_bus_message_read_array(settings.get(), 'y', &bytes, &size) < 0 ||
                settings.exit() < 0) {
                return false;
            }
            // Text::codePoints reads ill-formed UTF-8 as U+FFFD.
            ssid = Text::utf8(Text::codePoints(std::string_view(static_cast<const char*>(bytes), size)));
            return true;
        });
    });
    // An SSID already found is discarded if the rest of the answer turns out to be malformed.
    return read ? ssid : std::nullopt;
}

std::vector<std::string> connectedBluetoothDeviceNames(Message& managedObjects) {
    if (managedObjects.enter('a', "{oa{sa{sv}}}") < 0) return {};
    std::vector<std::string> names;
    while (managedObjects.enter('e', "oa{sa{sv}}") > 0) {
        // The path is not used, but it must be read to reach the interfaces that follow it.
        const char* path = nullptr;
        // Stays absent for objects without the Device1 interface, such as adapters, so they are
        // passed over below.
        std::optional<Device> device;
        const bool read = managedObjects.read("o", &path) >= 0 && readGroup(managedObjects, "org.bluez.Device1", [&] {
                              device.emplace();
                              return readDevice(managedObjects, *device);
                          });
        if (!read || managedObjects.exit() < 0) return {};
        if (!device || !device->connected) continue;
        // An empty alias counts as none: Alias "" with Name "Headset" gives "Headset".
        const auto& name = device->alias && !device->alias->empty() ? device->alias : device->name;
        if (name && !name->empty()) names.push_back(*name);
    }
    return names;
}

std::vector<std::string> connectedBluetoothDeviceNames(Bus& systemBus, Bus::Timeout timeout) {
    auto call = systemBus.newMethodCall(bluez, "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
    if (!call) return {};
    auto reply = systemBus.call(*call, timeout);
    return reply ? connectedBluetoothDeviceNames(*reply) : std::vector<std::string>();
}

std::vector<std::string> knownWiFiNetworkNames(Bus& systemBus, Bus::Timeout timeout) {
    auto list = systemBus.newMethodCall(networkManager, "/org/freedesktop/NetworkManager/Settings",
                                        "org.freedesktop.NetworkManager.Settings", "ListConnections");
    if (!list) return {};
    auto connections = systemBus.call(*list, timeout);
    if (!connections || connections->enter('a', "o") < 0) return {};
    std::vector<std::string> paths;
    // Copies the paths out of the reply before the next calls are made; the loop ends at the
    // array's end or at an error.
    for (const char* path = nullptr; connections->read("o", &path) > 0;) paths.emplace_back(path);

    std::vector<std::string> names;
    // One call for each connection, with the full time-out for each: at 2 seconds, ten silent
    // answers add up to 20 seconds.
    for (const auto& path : paths) {
        auto get = systemBus.newMethodCall(networkManager, path, "org.freedesktop.NetworkManager.Settings.Connection",
                                           "GetSettings");
        if (!get) return names;
        auto settings = systemBus.call(*get, timeout);
        if (!settings) continue;  // gone since it was listed, or not ours to read
        const auto ssid = wiFiSSID(*settings);
        // The linear search keeps the order of first appearance: "Home", "Cafe", "Home" gives
        // "Home", "Cafe".
        if (ssid && !ssid->empty() && std::find(names.begin(), names.end(), *ssid) == names.end()) {
            names.push_back(*ssid);
        }
    }
    return names;
}

}  // namespace beamwisp::BusProbes
