#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace beamwisp::test {

// Stands in for a desktop service that knows the user's idle time, on a private session bus:
// GNOME's IdleMonitor (GetIdletime → t) or the ScreenSaver service (GetSessionIdleTime → u).
// Both answer milliseconds, as GNOME and KDE do.
class FakeIdleService {
public:
    enum class Kind { mutterIdleMonitor, screenSaver };

    FakeIdleService(const PrivateBus& sessionBus, Kind kind, std::chrono::milliseconds idle);
    ~FakeIdleService();

    void setIdle(std::chrono::milliseconds idle) { m_state->idle = idle.count(); }
    int calls() const { return m_state->calls; }

private:
    struct State {
        std::atomic<std::int64_t> idle{0};
        std::atomic<int> calls{0};
        BusSlot object;
    };
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
