#pragma once

#include "Linux/Loop/EventLoop.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Follows whether a compositing manager runs on an X11 display: the owner of the default screen's
// `_NET_WM_CM_S<n>` selection, as XFixes reports each change of it. Without one, a window with an
// alpha channel shows black where it is transparent. Changes are told to `onChange` from the loop,
// on a connection of the watch's own. Main thread only.
class CompositorWatch {
public:
    // Absent when no X server answers at `display` (":1") or it lacks XFixes.
    static std::unique_ptr<CompositorWatch> open(EventLoop& loop, const std::string& display,
                                                 std::function<void()> onChange);
    ~CompositorWatch();
    CompositorWatch(const CompositorWatch&) = delete;
    CompositorWatch& operator=(const CompositorWatch&) = delete;

    // Whether the selection has an owner now; false once the server is gone.
    bool compositing() const { return m_compositing; }

private:
    class Connection;
    CompositorWatch(std::unique_ptr<Connection> connection, EventLoop& loop, std::function<void()> onChange);
    void settle(std::optional<bool> owned);

    std::unique_ptr<Connection> m_connection;
    std::function<void()> m_onChange;
    bool m_compositing = false;
};

}  // namespace beamwisp
