/*
 * Owns a screen saver's bus name on a service thread and broadcasts ActiveChanged on request.
 * setActive sends over the connection that owns the name; sendAsImpostor does the sending on
 * whichever connection it is given, so the two signals differ only in their sender.
 */
#include "support/Linux/FakeScreenSaver.hpp"

#include <stdexcept>

namespace beamwisp::test {

namespace {

// "org.gnome.ScreenSaver" is served at "/org/gnome/ScreenSaver".
std::string pathOf(const std::string& service) {
    std::string path = "/" + service;
    for (char& c : path) {
        if (c == '.') c = '/';
    }
    return path;
}

}  // namespace

FakeScreenSaver::FakeScreenSaver(const PrivateBus& sessionBus, std::string service) : m_service(std::move(service)) {
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [name = m_service](Bus& bus, PollLoop&) {
        if (auto owned = bus.requestName(name); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
}

FakeScreenSaver::~FakeScreenSaver() { m_thread.reset(); }

void FakeScreenSaver::setActive(bool active) {
    m_thread->run([&](Bus& bus) { sendAsImpostor(bus, m_service, active); });
}

void FakeScreenSaver::sendAsImpostor(Bus& bus, const std::string& service, bool active) {
    auto signal = bus.newSignal(pathOf(service), service, "ActiveChanged");
    // A D-Bus "b" is read from the variadic arguments as an int, hence the cast. A failure at any
    // step throws, so a test cannot wait for a signal that never left.
    if (!signal || signal->append("b", static_cast<int>(active)) < 0 || !bus.send(*signal)) {
        throw std::runtime_error("ActiveChanged could not be sent");
    }
}

}  // namespace beamwisp::test
