#pragma once

#include "Linux/Desktop/X11Connection.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <functional>
#include <memory>
#include <string>

namespace beamwisp {

// A connection of a watch's own to an X11 display, whose events the loop hands on as they arrive.
// The watch asks the server for its events on connection(), then follows them. Main thread only.
class X11EventWatch {
public:
    using EventHandler = std::function<void(const xcb_generic_event_t& event)>;

    // Connects to `display` (":1"); connection().isOpen() tells whether a server answered.
    explicit X11EventWatch(const std::string& display) : m_x(display) {}
    X11EventWatch(const X11EventWatch&) = delete;
    X11EventWatch& operator=(const X11EventWatch&) = delete;

    const X11Connection& connection() const { return m_x; }

    // From now on, each time events arrive the loop hands every one to `onEvent`, then calls
    // `afterEvents`; once the server is gone, nothing more comes and the loop stops watching.
    void follow(EventLoop& loop, EventHandler onEvent, std::function<void()> afterEvents);

private:
    void dispatch();

    X11Connection m_x;
    EventHandler m_onEvent;
    std::function<void()> m_afterEvents;
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace beamwisp
