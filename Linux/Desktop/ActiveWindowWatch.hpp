#pragma once

#include "Linux/Loop/EventLoop.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Follows the window in front on an X11 display: the root window's _NET_ACTIVE_WINDOW, as the
// window manager sets it, and that window's _NET_WM_PID. Each change of the root's property is
// told to `onChange` from the loop, on a connection of the watch's own. Main thread only.
class ActiveWindowWatch {
public:
    // Absent when no X server answers at `display` (":1").
    static std::unique_ptr<ActiveWindowWatch> open(EventLoop& loop, const std::string& display,
                                                   std::function<void()> onChange);
    ~ActiveWindowWatch();
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

    // The process that owns the active window, as the window says; absent when no window is
    // active, it names no process, or the server is gone.
    std::optional<std::int32_t> activeProcess() const;

private:
    class Connection;
    explicit ActiveWindowWatch(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_connection;
};

}  // namespace beamwisp
