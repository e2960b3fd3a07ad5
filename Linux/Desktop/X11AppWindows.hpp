#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class X11Connection;

// Brings a process's window forward on an X11 display, as a pager would: the window manager's
// managed windows (_NET_CLIENT_LIST) are matched by the process they name (_NET_WM_PID), the
// topmost of them is taken from the stacking order (_NET_CLIENT_LIST_STACKING), and the window
// manager is asked to activate it (a _NET_ACTIVE_WINDOW client message with source indication 2,
// which focus-stealing prevention lets through). Uses a connection of its own. Main thread only.
class X11AppWindows {
public:
    // Absent when no X server answers at `display` (":1").
    static std::unique_ptr<X11AppWindows> open(const std::string& display);
    ~X11AppWindows();
    X11AppWindows(const X11AppWindows&) = delete;
    X11AppWindows& operator=(const X11AppWindows&) = delete;

    // The process's topmost managed window: the highest in the stacking order, or the last in the
    // client list when the window manager keeps no stacking order. Absent when it owns none.
    std::optional<std::uint32_t> topmostWindow(std::int32_t pid) const;
    // Asks the window manager to activate the process's topmost window; false when it owns none.
    bool activate(std::int32_t pid);
    // Rings the display's bell; false when the server did not take the request.
    bool beep();

private:
    explicit X11AppWindows(std::unique_ptr<X11Connection> connection);

    std::unique_ptr<X11Connection> m_x;
    std::uint32_t m_clientList = 0;
    std::uint32_t m_clientStacking = 0;
    std::uint32_t m_activeWindow = 0;
    std::uint32_t m_windowPID = 0;
};

}  // namespace beamwisp
