#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for BlueZ on a private system bus: its object manager lists one adapter and the
// devices it is given, in order, each with org.bluez.Device1's Connected, Alias and Name.
class FakeBlueZ {
public:
    struct Device {
        std::optional<std::string> alias;
        std::optional<std::string> name;
        bool connected = false;
    };

    FakeBlueZ(const PrivateBus& systemBus, std::vector<Device> devices);
    ~FakeBlueZ();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
