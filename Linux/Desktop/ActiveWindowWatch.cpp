#include "Linux/Desktop/ActiveWindowWatch.hpp"

#include "Linux/Desktop/X11Connection.hpp"

#include <poll.h>

namespace beamwisp {

class ActiveWindowWatch::Connection {
public:
    explicit Connection(const std::string& display) : m_x(display) {
        if (!m_x.isOpen()) return;
        m_activeWindow = m_x.atom("_NET_ACTIVE_WINDOW");
        m_windowPID = m_x.atom("_NET_WM_PID");
        // Property changes of the root window, which is where the window manager names the
        // active window.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x.get(), m_x.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x.get());
    }

    bool isOpen() const { return m_x.isOpen() && m_activeWindow && m_windowPID; }
    int fd() const { return m_x.fd(); }

    // Whether any event that arrived changed the root's active window.
    bool activeWindowChanged() {
        bool changed = false;
        while (auto* event = xcb_poll_for_event(m_x.get())) {
            const XcbOwned<xcb_generic_event_t> owned(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                changed |= notify->window == m_x.root() && notify->atom == m_activeWindow;
            }
        }
        return changed;
    }

    std::optional<std::int32_t> activeProcess() const {
        if (!isOpen()) return std::nullopt;
        const auto window = m_x.value(m_x.root(), m_activeWindow, XCB_ATOM_WINDOW);
        if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
        const auto pid = m_x.value(*window, m_windowPID, XCB_ATOM_CARDINAL);
        if (!pid || *pid == 0 || *pid > 0x7fffffffu) return std::nullopt;
        return static_cast<std::int32_t>(*pid);
    }

private:
    X11Connection m_x;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_windowPID = XCB_ATOM_NONE;
};

std::unique_ptr<ActiveWindowWatch> ActiveWindowWatch::open(EventLoop& loop, const std::string& display,
                                                           std::function<void()> onChange) {
    auto connection = std::make_unique<Connection>(display);
    if (!connection->isOpen()) return nullptr;
    return std::unique_ptr<ActiveWindowWatch>(new ActiveWindowWatch(std::move(connection), loop, std::move(onChange)));
}

ActiveWindowWatch::ActiveWindowWatch(std::unique_ptr<Connection> connection, EventLoop& loop,
                                     std::function<void()> onChange)
    : m_connection(std::move(connection)),
      m_onChange(std::move(onChange)),
      m_watch(loop.watch(m_connection->fd(), POLLIN, [this](short) { dispatch(); })) {}

ActiveWindowWatch::~ActiveWindowWatch() = default;

std::optional<std::int32_t> ActiveWindowWatch::activeProcess() const { return m_connection->activeProcess(); }

void ActiveWindowWatch::dispatch() {
    const bool changed = m_connection->activeWindowChanged();
    // The server went away: nothing more will come.
    if (!m_connection->isOpen()) m_watch.reset();
    if (changed && m_onChange) m_onChange();
}

}  // namespace beamwisp
