/*
 * Turns property events of the root window into a callback, and looks up the process only when
 * asked. `Connection` names both atoms and selects the events before `open` lets it follow the
 * loop. Each batch of events is gathered into `m_changed`; the callback carries no window, so its
 * receiver calls `activeProcess` to learn the present one.
 */
#include "Linux/Desktop/ActiveWindowWatch.hpp"

#include "Linux/Desktop/X11EventWatch.hpp"

#include <utility>

namespace beamwisp {

class ActiveWindowWatch::Connection {
public:
    explicit Connection(const std::string& display) : m_events(display) {
        const X11Connection& x = m_events.connection();
        // Both atoms stay XCB_ATOM_NONE, so `isOpen` is false and `open` returns null.
        if (!x.isOpen()) return;
        m_activeWindow = x.atom("_NET_ACTIVE_WINDOW");
        m_windowPID = x.atom("_NET_WM_PID");
        // Property changes of the root window, which is where the window manager names the
        // active window.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x.get(), x.root(), XCB_CW_EVENT_MASK, &mask);
        // Xcb buffers requests; without the flush the server might not learn of the selection
        // until some later request.
        xcb_flush(x.get());
    }

    bool isOpen() const { return m_events.connection().isOpen() && m_activeWindow && m_windowPID; }

    // Tells `onChange`, once for the events that arrived together, when any of them changed the
    // root's active window.
    void follow(EventLoop& loop, std::function<void()> onChange) {
        m_events.follow(
            loop,
            [this](const xcb_generic_event_t& event) {
                // The top bit marks an event sent by another client; masking it off leaves the
                // event's type.
                if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                // `|=` keeps an earlier match when a later event in the batch concerns another
                // property.
                m_changed |= notify.window == m_events.connection().root() && notify.atom == m_activeWindow;
            },
            [this, onChange = std::move(onChange)] {
                // The flag is cleared before the call, so the next batch starts from false.
                if (std::exchange(m_changed, false) && onChange) onChange();
            });
    }

    std::optional<std::int32_t> activeProcess() const {
        if (!isOpen()) return std::nullopt;
        const X11Connection& x = m_events.connection();
        const auto window = x.value(x.root(), m_activeWindow, XCB_ATOM_WINDOW);
        if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
        const auto pid = x.value(*window, m_windowPID, XCB_ATOM_CARDINAL);
        // A value above 0x7fffffff would turn negative in the signed result: 0x80000000 is
        // refused, 0x7fffffff still passes.
        if (!pid || *pid == 0 || *pid > 0x7fffffffu) return std::nullopt;
        return static_cast<std::int32_t>(*pid);
    }

private:
    X11EventWatch m_events;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_windowPID = XCB_ATOM_NONE;
    bool m_changed = false;
};

std::unique_ptr<ActiveWindowWatch> ActiveWindowWatch::open(EventLoop& loop, const std::string& display,
                                                           std::function<void()> onChange) {
    auto connection = std::make_unique<Connection>(display);
    if (!connection->isOpen()) return nullptr;
    // The callbacks hold the `Connection`'s address. It stays the same when the unique_ptr moves
    // into the watch below.
    connection->follow(loop, std::move(onChange));
    return std::unique_ptr<ActiveWindowWatch>(new ActiveWindowWatch(std::move(connection)));
}

ActiveWindowWatch::ActiveWindowWatch(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}

ActiveWindowWatch::~ActiveWindowWatch() = default;

std::optional<std::int32_t> ActiveWindowWatch::activeProcess() const { return m_connection->activeProcess(); }

}  // namespace beamwisp
