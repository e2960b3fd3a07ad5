#include "support/Linux/FakeNetworkManager.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>

namespace beamwisp::test {

struct FakeNetworkManager::State {
    std::vector<Connection> connections;
    std::vector<BusSlot> objects;
};

namespace {

const std::string settingsPath = "/org/freedesktop/NetworkManager/Settings";

std::string connectionPath(std::size_t index) { return settingsPath + "/" + std::to_string(index + 1); }

// GetSettings: a{sa{sv}} with the "connection" group and, for Wi-Fi, "802-11-wireless".
int appendSettings(Message& reply, const FakeNetworkManager::Connection& connection) {
    const char* type = connection.ssid ? "802-11-wireless" : "802-3-ethernet";
    int r = reply.openContainer('a', "{sa{sv}}");
    if (r >= 0) r = reply.append("{sa{sv}}", "connection", 2, "id", "s", "A connection", "type", "s", type);
    if (r >= 0 && connection.ssid) {
        r = reply.openContainer('e', "sa{sv}");
        if (r >= 0) r = reply.append("s", "802-11-wireless");
        if (r >= 0) r = reply.openContainer('a', "{sv}");
        if (r >= 0) r = reply.append("{sv}", "mode", "s", "infrastructure");
        if (r >= 0) r = reply.openContainer('e', "sv");
        if (r >= 0) r = reply.append("s", "ssid");
        if (r >= 0) r = reply.openContainer('v', "ay");
        if (r >= 0) r = sd_bus_message_append_array(reply.get(), 'y', connection.ssid->data(), connection.ssid->size());
        for (int i = 0; i < 4 && r >= 0; ++i) r = reply.closeContainer();
    }
    if (r >= 0) r = reply.closeContainer();
    return r;
}

}  // namespace

FakeNetworkManager::FakeNetworkManager(const PrivateBus& systemBus, std::vector<Connection> connections)
    : m_state(std::make_shared<State>()) {
    m_state->connections = std::move(connections);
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
        auto exported = exportObject(bus, settingsPath, {settings});
        if (!exported) throw std::runtime_error("export failed: " + exported.error().description());
        state->objects.push_back(std::move(*exported));
        for (std::size_t i = 0; i < state->connections.size(); ++i) {
            ExportedInterface connection{"org.freedesktop.NetworkManager.Settings.Connection", {}, {}, {}};
            connection.methods.push_back({"GetSettings", "", "a{sa{sv}}", [state, i](Bus& b, Message& call) {
                                              auto reply = b.newReturn(call);
                                              if (!reply) return reply;
                                              if (appendSettings(*reply, state->connections[i]) < 0) {
                                                  throw std::runtime_error("could not build the settings");
                                              }
                                              return reply;
                                          }});
            auto object = exportObject(bus, connectionPath(i), {connection});
            if (!object) throw std::runtime_error("export failed: " + object.error().description());
            state->objects.push_back(std::move(*object));
        }
        if (auto owned = bus.requestName("org.freedesktop.NetworkManager"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] { state->objects.clear(); });
}

FakeNetworkManager::~FakeNetworkManager() { m_thread.reset(); }

}  // namespace beamwisp::test
