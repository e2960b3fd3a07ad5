#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Does on an X display what a window manager does for the active window: makes windows that
// name their process (_NET_WM_PID), sets the root window's _NET_ACTIVE_WINDOW to one of them,
// publishes the managed windows and their stacking order, and takes the requests to activate one.
class FakeWindowManager {
public:
    explicit FakeWindowManager(const std::string& display);
    ~FakeWindowManager();
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    // A new window; without a pid it names no process.
    std::uint32_t makeWindow(std::optional<std::int32_t> pid);
    // None: no window is active.
    void activate(std::optional<std::uint32_t> window);
    // The managed windows (_NET_CLIENT_LIST) and, unless absent, their stacking order from the
    // bottom up (_NET_CLIENT_LIST_STACKING; absent: the property removed).
    void manage(const std::vector<std::uint32_t>& clients, const std::optional<std::vector<std::uint32_t>>& stacking);

    // A _NET_ACTIVE_WINDOW client message sent to the root window.
    struct ActivationRequest {
        std::uint32_t window;
        std::uint32_t source;
    };
    // From now on the requests that a window manager gets come here (substructure redirection on
    // the root; only one client of a display can have it).
    void takeRequests();
    // The next request that came, waiting up to `wait` for one.
    std::optional<ActivationRequest> nextActivationRequest(std::chrono::milliseconds wait);

private:
    void sync();
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace beamwisp::test
