#include "Linux/Desktop/ActiveWindowWatch.hpp"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace beamwisp {
namespace {

// A reply of xcb's, freed when this goes.
template <typename Reply>
struct Owned {
    explicit Owned(Reply* r) : reply(r) {}
    ~Owned() { std::free(reply); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Reply* reply;
};

}  // namespace

class ActiveWindowWatch::Connection {
public:
    explicit Connection(const std::string& display) {
        int screen = 0;
        m_connection = xcb_connect(display.c_str(), &screen);
        if (xcb_connection_has_error(m_connection)) return;
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (; roots.rem > 0 && screen > 0; --screen) xcb_screen_next(&roots);
        m_root = roots.data->root;
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_windowPID = atom("_NET_WM_PID");
        // Property changes of the root window, which is where the window manager names the
        // active window.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Connection() { xcb_disconnect(m_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return !xcb_connection_has_error(m_connection) && m_activeWindow && m_windowPID; }
    int fd() const { return xcb_get_file_descriptor(m_connection); }

    // Whether any event that arrived changed the root's active window.
    bool activeWindowChanged() {
        bool changed = false;
        while (auto* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                changed |= notify->window == m_root && notify->atom == m_activeWindow;
            }
            std::free(event);
        }
        return changed;
    }

    std::optional<std::int32_t> activeProcess() const {
        if (!isOpen()) return std::nullopt;
        const auto window = cardinal(m_root, m_activeWindow, XCB_ATOM_WINDOW);
        if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
        const auto pid = cardinal(*window, m_windowPID, XCB_ATOM_CARDINAL);
        if (!pid || *pid == 0 || *pid > 0x7fffffffu) return std::nullopt;
        return static_cast<std::int32_t>(*pid);
    }

private:
    xcb_atom_t atom(const char* name) const {
        const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        return reply.reply ? reply.reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The first 32-bit value of a property of the type given; absent when it has none.
    std::optional<std::uint32_t> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1);
        const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
        if (!reply.reply || reply.reply->type != type || reply.reply->format != 32 ||
            xcb_get_property_value_length(reply.reply) < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(reply.reply), sizeof value);
        return value;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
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
