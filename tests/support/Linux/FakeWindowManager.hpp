#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp::test {

// Does on an X display what a window manager does for the active window: makes windows that
// name their process (_NET_WM_PID) and sets the root window's _NET_ACTIVE_WINDOW to one of them.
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

private:
    void sync();
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace beamwisp::test
