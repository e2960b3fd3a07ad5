#pragma once

#include "Linux/Power/DesktopInhibitService.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/Published.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for a desktop service that inhibits by cookie: Inhibit returns a number, UnInhibit
// takes it back, and a client that leaves the bus loses its cookies.
class FakeCookieInhibitor {
public:
    struct Cookie {
        std::uint32_t cookie = 0;
        std::string application;
        std::string reason;
        std::uint32_t flags = 0;
        friend bool operator==(const Cookie&, const Cookie&) = default;
    };

    FakeCookieInhibitor(const PrivateBus& bus, const DesktopInhibitService& service);
    ~FakeCookieInhibitor();

    std::vector<Cookie> cookies() const;
    bool waitUntil(const std::function<bool(const std::vector<Cookie>&)>& condition,
                   std::chrono::milliseconds timeout = patience) const;
    void refuseInhibit(bool refuse);
    ServiceThread& thread() { return *m_thread; }

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
