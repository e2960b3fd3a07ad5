/*
 * Drains an X11 connection whenever the loop finds it readable, handing over each event and then
 * running m_afterEvents once for the batch.
 */
#include "Linux/Desktop/X11EventWatch.hpp"

#include <poll.h>

namespace beamwisp {

void X11EventWatch::follow(EventLoop& loop, EventHandler onEvent, std::function<void()> afterEvents) {
    m_onEvent = std::move(onEvent);
    m_afterEvents = std::move(afterEvents);
    m_watch = loop.watch(m_x.fd(), POLLIN, [this](short) { dispatch(); });
}

void X11EventWatch::dispatch() {
    while (auto* event = xcb_poll_for_event(m_x.get())) {
        const XcbOwned<xcb_generic_event_t> owned(event);
        m_onEvent(*event);
    }
    // A broken connection could stay readable and wake the loop again and again.
    if (!m_x.isOpen()) m_watch.reset();
    m_afterEvents();
}

}  // namespace beamwisp
