/*
 * Answers NetworkManager's D-Bus calls from lists held in memory, so that a test can decide which
 * connections, devices and access points exist. The constructor fills a shared State and gives the
 * service thread a setup callback, which exports the settings objects, the access points, the
 * devices and the manager, then takes the bus name. Handlers read State at each call, so a later
 * change shows in the next answer. The setters run on the same thread through m_thread->run,
 * changing State first and emitting the signal after. Object paths are built from list indexes
 * plus one, so the lists must keep their order and size once exported.
 */
#include "support/Linux/FakeNetworkManager.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>

namespace beamwisp::test {

// Shared by the handlers, the getters and the callbacks passed to run, each holding its own
// shared_ptr. An index means the same item in devices and wireless, and in ssids and accessPoints.
struct FakeNetworkManager::State {
    std::vector<Connection> connections;
    std::vector<Device> devices;
    std::vector<std::string> ssids;
    std::vector<ExportedInterface> wireless;      // one per device, for its change signals
    std::vector<ExportedInterface> accessPoints;  // one per access point
    std::vector<BusSlot> objects;
};

namespace {

const std::string settingsPath = "/org/freedesktop/NetworkManager/Settings";

// Paths count from 1 while the vector counts from 0: index 0 becomes ".../Settings/1".
std::string connectionPath(std::size_t index) { return settingsPath + "/" + std::to_string(index + 1); }

// Keeps the slot of the exported object in the given list, which holds it until teardown clears
// that list. A failed export throws, so setup stops there instead of leaving an object out.
void exportOrThrow(Bus& bus, const std::string& path, std::vector<ExportedInterface> interfaces,
                   std::vector<BusSlot>& objects) {
    auto object = exportObject(bus, path, std::move(interfaces));
    if (!object) throw std::runtime_error("export failed: " + object.error().description());
    objects.push_back(std::move(*object));
}

// GetSettings: a{sa{sv}} with the "connection" group and, for Wi-Fi, "802-11-wireless".
int appendSettings(Message& reply, const FakeNetworkManager::Connection& connection) {
    // Having an SSID is what makes a connection Wi-Fi here; an empty but present SSID still counts
    // as Wi-Fi.
    const char* type = connection.ssid ? "802-11-wireless" : "802-3-ethernet";
    // r carries the first negative result to the end: each step runs only while r >= 0, so nothing
    // is appended after a failure.
    int r = reply.openContainer('a', "{sa{sv}}");
    // The 2 is the number of entries in the inner a{sv}, here "id" and "type"; it must change if
    // an entry is added.
    if (r >= 0) r = reply.append("{sa{sv}}", "connection", 2, "id", "s", "A connection", "type", "s", type);
    if (r >= 0 && connection.ssid) {
        r = reply.openContainer('e', "sa{sv}");
        if (r >= 0) r = reply.append("s", "802-11-wireless");
        if (r >= 0) r = reply.openContainer('a', "{sv}");
        if (r >= 0) r = reply.append("{sv}", "mode", "s", "infrastructure");
        if (r >= 0) r = reply.openContainer('e', "sv");
        if (r >= 0) r = reply.append("s", "ssid");
        if (r >= 0) r = reply.openContainer('v', "ay");
        // The length is passed along with the pointer, so an SSID holding a zero byte or bytes
        // that are not UTF-8 is sent whole.
        if (r >= 0) r = sd_bus_message_append_array(reply.get(), 'y', connection.ssid->data(), connection.ssid->size());
        // Closes, from the inside out, the "ay" variant, the "ssid" entry, the group's a{sv} and
        // the group's own entry. The outer array is left for the close below, which a wired
        // connection needs as well.
        for (int i = 0; i < 4 && r >= 0; ++i) r = reply.closeContainer();
    }
    if (r >= 0) r = reply.closeContainer();
    return r;
}

}  // namespace

FakeNetworkManager::FakeNetworkManager(const PrivateBus& systemBus, std::vector<Connection> connections,
                                       std::vector<Device> devices, std::vector<std::string> accessPointSsids)
    : m_state(std::make_shared<State>()) {
    m_state->connections = std::move(connections);
    m_state->devices = std::move(devices);
    m_state->ssids = std::move(accessPointSsids);
    // The callbacks capture this shared_ptr rather than the object's this pointer, so State lives
    // as long as any of them does.
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(systemBus.address(), [state](Bus& bus, PollLoop&) {
        ExportedInterface settings{"org.freedesktop.NetworkManager.Settings", {}, {}, {}};
        settings.methods.push_back({"ListConnections", "", "ao", [state](Bus& b, Message& call) {
                                        auto reply = b.newReturn(call);
                                        if (!reply) return reply;
                                        reply->openContainer('a', "o");
                                        for (std::size_t i = 0; i < state->connections.size(); ++i) {
                                            reply->append("o", connectionPath(i).c_str());
                                        }
                                        reply->closeContainer();
                                        return reply;
                                    }});
        exportOrThrow(bus, settingsPath, {settings}, state->objects);
        for (std::size_t i = 0; i < state->connections.size(); ++i) {
            ExportedInterface connection{"org.freedesktop.NetworkManager.Settings.Connection", {}, {}, {}};
            // The index is captured by value, so each exported object keeps answering for its own
            // connection after the loop has moved on.
            connection.methods.push_back({"GetSettings", "", "a{sa{sv}}", [state, i](Bus& b, Message& call) {
                                              auto reply = b.newReturn(call);
                                              if (!reply) return reply;
                                              if (appendSettings(*reply, state->connections[i]) < 0) {
                                                  throw std::runtime_error("could not build the settings");
                                              }
                                              return reply;
                                          }});
            exportOrThrow(bus, connectionPath(i), {connection}, state->objects);
        }
        exportDevices(bus, state);
        // The name is taken last: a client that finds the name owned finds the whole object tree
        // already exported.
        if (auto owned = bus.requestName("org.freedesktop.NetworkManager"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    // The interfaces kept for change signals hold the state in their getters: let them go too.
    m_thread->setTeardown([state] {
        state->objects.clear();
        // State would otherwise own interfaces whose getters own State, a cycle in which the
        // shared count never reaches zero.
        state->wireless.clear();
        state->accessPoints.clear();
    });
}

// Ends the service thread first, while m_state is still held.
FakeNetworkManager::~FakeNetworkManager() { m_thread.reset(); }

// Numbered from 1, as the other paths are: index 0 gives ".../Devices/1". The exports and the
// change signals both use this function, so they name the same object.
std::string FakeNetworkManager::devicePath(std::size_t index) {
    return "/org/freedesktop/NetworkManager/Devices/" + std::to_string(index + 1);
}

std::string FakeNetworkManager::accessPointPath(std::size_t index) {
    return "/org/freedesktop/NetworkManager/AccessPoint/" + std::to_string(index + 1);
}

// Passing nullopt means no access point, which the getter reports as "/". Both indexes count from
// 0, and device must lie within the list given to the constructor, as it is used unchecked.
void FakeNetworkManager::setActiveAccessPoint(std::size_t device, std::optional<std::size_t> accessPoint) {
    m_thread->run([state = m_state, device, accessPoint](Bus& bus) {
        // Stored before the signal, because the getter inside the interface passed below reads the
        // value from State.
        state->devices[device].activeAccessPoint = accessPoint;
        emitPropertiesChanged(bus, devicePath(device), state->wireless[device], {"ActiveAccessPoint"});
    });
}

void FakeNetworkManager::setSsid(std::size_t accessPoint, const std::string& ssid) {
    m_thread->run([state = m_state, accessPoint, ssid](Bus& bus) {
        // The same order as for the active access point: the Ssid getter reads this string.
        state->ssids[accessPoint] = ssid;
        emitPropertiesChanged(bus, accessPointPath(accessPoint), state->accessPoints[accessPoint], {"Ssid"});
    });
}

// Sends the signal alone; nothing in State changes, so the device's properties answer as before.
void FakeNetworkManager::changeState(std::size_t device) {
    m_thread->run([device](Bus& bus) {
        auto signal = bus.newSignal(devicePath(device), "org.freedesktop.NetworkManager.Device", "StateChanged");
        if (!signal) return;
        // The u suffixes matter: append takes variadic arguments, and "u" expects a 32-bit
        // unsigned value for each.
        signal->append("uuu", 100u, 30u, 0u);  // activated, from disconnected
        bus.send(*signal);
    });
}

// The manager, its devices and their access points.
void FakeNetworkManager::exportDevices(Bus& bus, const std::shared_ptr<State>& state) {
    ExportedInterface manager{"org.freedesktop.NetworkManager", {}, {}, {}};
    manager.methods.push_back({"GetDevices", "", "ao", [state](Bus& b, Message& call) {
                                   auto reply = b.newReturn(call);
                                   if (!reply) return reply;
                                   reply->openContainer('a', "o");
                                   for (std::size_t i = 0; i < state->devices.size(); ++i) {
                                       reply->append("o", FakeNetworkManager::devicePath(i).c_str());
                                   }
                                   reply->closeContainer();
                                   return reply;
                               }});
    exportOrThrow(bus, "/org/freedesktop/NetworkManager", {manager}, state->objects);
    for (std::size_t i = 0; i < state->ssids.size(); ++i) {
        ExportedInterface point{"org.freedesktop.NetworkManager.AccessPoint", {}, {}, {}};
        point.properties.push_back({"Ssid", "ay", [state, i](Message& message) {
                                        // Looked up at each read instead of captured, so a new
                                        // SSID set by setSsid is what the next read returns.
                                        const auto& ssid = state->ssids[i];
                                        return sd_bus_message_append_array(message.get(), 'y', ssid.data(),
                                                                           ssid.size());
                                    }});
        // Kept in step with ssids, one push per index, since setSsid picks the interface by the
        // access point's index.
        state->accessPoints.push_back(point);
        exportOrThrow(bus, FakeNetworkManager::accessPointPath(i), {point}, state->objects);
    }
    for (std::size_t i = 0; i < state->devices.size(); ++i) {
        ExportedInterface device{"org.freedesktop.NetworkManager.Device", {}, {}, {}};
        device.properties.push_back({"DeviceType", "u", [state, i](Message& message) {
                                         // NetworkManager's own device type numbers: 2 is Wi-Fi, 1
                                         // is Ethernet.
                                         return message.append("u", state->devices[i].wireless ? 2u : 1u);
                                     }});
        ExportedInterface wireless{"org.freedesktop.NetworkManager.Device.Wireless", {}, {}, {}};
        wireless.properties.push_back({"ActiveAccessPoint", "o", [state, i](Message& message) {
                                           // With activeAccessPoint 0 the answer is
                                           // ".../AccessPoint/1"; with none it is "/", the path
                                           // D-Bus services use for no object, since an object
                                           // path may not be empty.
                                           const auto point = state->devices[i].activeAccessPoint;
                                           const auto path =
                                               point ? FakeNetworkManager::accessPointPath(*point) : std::string("/");
                                           return message.append("o", path.c_str());
                                       }});
        // Pushed for a wired device too, though not exported for it below. Skipping it would shift
        // later entries, and wireless[i] would no longer belong to devices[i].
        state->wireless.push_back(wireless);
        std::vector<ExportedInterface> interfaces{device};
        if (state->devices[i].wireless) interfaces.push_back(wireless);
        exportOrThrow(bus, FakeNetworkManager::devicePath(i), std::move(interfaces), state->objects);
    }
}

}  // namespace beamwisp::test
