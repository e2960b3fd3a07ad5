#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for NetworkManager's settings service on a private system bus: ListConnections
// lists the connections it is given, in order, and each answers GetSettings with its type and,
// for a Wi-Fi connection, its SSID bytes.
class FakeNetworkManager {
public:
    struct Connection {
        std::optional<std::string> ssid;  // bytes, as stored; absent: a wired connection
    };

    FakeNetworkManager(const PrivateBus& systemBus, std::vector<Connection> connections);
    ~FakeNetworkManager();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
