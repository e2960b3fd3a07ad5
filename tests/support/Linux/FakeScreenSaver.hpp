#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <string>

namespace beamwisp::test {

// Stands in for a desktop's screen saver on a private session bus: owns its name
// ("org.freedesktop.ScreenSaver" or "org.gnome.ScreenSaver") and sends ActiveChanged from it.
class FakeScreenSaver {
public:
    FakeScreenSaver(const PrivateBus& sessionBus, std::string service);
    ~FakeScreenSaver();

    void setActive(bool active);
    // The same signal from a connection that owns no name, as any client on the bus could send it.
    static void sendAsImpostor(Bus& bus, const std::string& service, bool active);

private:
    std::string m_service;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
