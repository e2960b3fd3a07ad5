#include "Linux/Desktop/CompositorWatch.hpp"

#include "Linux/Desktop/X11Connection.hpp"

#include <xcb/xfixes.h>

#include <optional>

#include <poll.h>

namespace beamwisp {

class CompositorWatch::Connection {
public:
    explicit Connection(const std::string& display) : m_x(display) {
        if (!m_x.isOpen()) return;
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(m_x.get(), &xcb_xfixes_id);
        if (!fixes || !fixes->present) return;
        m_firstEvent = fixes->first_event;
        // XFixes answers only a client that has told it the version it speaks.
        const XcbOwned<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
            m_x.get(), xcb_xfixes_query_version(m_x.get(), XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
            nullptr));
        if (!version.reply) return;
        m_selection = m_x.atom(("_NET_WM_CM_S" + std::to_string(m_x.screen())).c_str());
        if (m_selection == XCB_ATOM_NONE) return;
        xcb_xfixes_select_selection_input(m_x.get(), m_x.root(), m_selection,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(m_x.get());
    }

    bool isOpen() const { return m_x.isOpen() && m_selection != XCB_ATOM_NONE; }
    int fd() const { return m_x.fd(); }

    // Asked after the events are selected, so that no change between the two goes unseen.
    bool ownerNow() const {
        if (!isOpen()) return false;
        const XcbOwned<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_x.get(), xcb_get_selection_owner(m_x.get(), m_selection), nullptr));
        return reply.reply && reply.reply->owner != XCB_WINDOW_NONE;
    }

    // The owner as the last of the events that arrived tells it; absent when none spoke of it.
    std::optional<bool> ownerChange() {
        std::optional<bool> owned;
        while (auto* event = xcb_poll_for_event(m_x.get())) {
            const XcbOwned<xcb_generic_event_t> freed(event);
            if ((event->response_type & 0x7f) != m_firstEvent + XCB_XFIXES_SELECTION_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            if (notify->selection == m_selection) owned = notify->owner != XCB_WINDOW_NONE;
        }
        return owned;
    }

private:
    X11Connection m_x;
    std::uint8_t m_firstEvent = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
};

std::unique_ptr<CompositorWatch> CompositorWatch::open(EventLoop& loop, const std::string& display,
                                                       std::function<void()> onChange) {
    auto connection = std::make_unique<Connection>(display);
    if (!connection->isOpen()) return nullptr;
    return std::unique_ptr<CompositorWatch>(new CompositorWatch(std::move(connection), loop, std::move(onChange)));
}

CompositorWatch::CompositorWatch(std::unique_ptr<Connection> connection, EventLoop& loop,
                                 std::function<void()> onChange)
    : m_connection(std::move(connection)),
      m_onChange(std::move(onChange)),
      m_compositing(m_connection->ownerNow()),
      m_watch(loop.watch(m_connection->fd(), POLLIN, [this](short) { dispatch(); })) {}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::dispatch() {
    const auto owned = m_connection->ownerChange();
    bool now = owned.value_or(m_compositing);
    // The server went away: nothing more will come, and nothing composites.
    if (!m_connection->isOpen()) {
        m_watch.reset();
        now = false;
    }
    if (now == m_compositing) return;
    m_compositing = now;
    if (m_onChange) m_onChange();
}

}  // namespace beamwisp
