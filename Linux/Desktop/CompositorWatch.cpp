/*
 * Keeps one boolean, whether the compositing selection has an owner, and reports when it flips.
 * `Connection` finds XFixes, exchanges versions, names the selection and asks for its events, in
 * that order; a failed step leaves `m_selection` unset, which `isOpen` takes as closed. The
 * constructor then asks for the present owner. Later each batch of events leaves at most one
 * verdict in `m_owned`, which `settle` weighs against the stored state.
 */
#include "Linux/Desktop/CompositorWatch.hpp"

#include "Linux/Desktop/X11EventWatch.hpp"

#include <xcb/xfixes.h>

#include <optional>
#include <utility>

namespace beamwisp {

class CompositorWatch::Connection {
public:
    explicit Connection(const std::string& display) : m_events(display) {
        const X11Connection& x = m_events.connection();
        if (!x.isOpen()) return;
        // Xcb keeps this reply with the connection and it must not be freed, hence no `XcbOwned`
        // around it.
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(x.get(), &xcb_xfixes_id);
        if (!fixes || !fixes->present) return;
        // The server assigns extension event numbers at run time, so events are recognised by
        // their offset from this base.
        m_firstEvent = fixes->first_event;
        // XFixes answers only a client that has told it the version it speaks.
        const XcbOwned<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
            x.get(), xcb_xfixes_query_version(x.get(), XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
        if (!version.reply) return;
        // Screen 0 gives "_NET_WM_CM_S0".
        m_selection = x.atom(("_NET_WM_CM_S" + std::to_string(x.screen())).c_str());
        if (m_selection == XCB_ATOM_NONE) return;
        // An owner can also vanish without a new one being set, when its window is destroyed or
        // its client disconnects, so all three kinds of event are needed.
        xcb_xfixes_select_selection_input(x.get(), x.root(), m_selection,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(x.get());
    }

    bool isOpen() const { return m_events.connection().isOpen() && m_selection != XCB_ATOM_NONE; }

    // Asked after the events are selected, so that no change between the two goes unseen.
    bool ownerNow() const {
        if (!isOpen()) return false;
        const X11Connection& x = m_events.connection();
        const XcbOwned<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(x.get(), xcb_get_selection_owner(x.get(), m_selection), nullptr));
        return reply.reply && reply.reply->owner != XCB_WINDOW_NONE;
    }

    // Tells `afterEvents`, once for the events that arrived together, whether the selection is
    // owned as the last of them that spoke of it tells; absent when none did.
    void follow(EventLoop& loop, std::function<void(std::optional<bool> owned)> afterEvents) {
        m_events.follow(
            loop,
            [this](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) != m_firstEvent + XCB_XFIXES_SELECTION_NOTIFY) return;
                const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
                // Later events overwrite earlier ones: an owner lost and replaced within one batch
                // leaves true.
                if (notify.selection == m_selection) m_owned = notify.owner != XCB_WINDOW_NONE;
            },
            [this, afterEvents = std::move(afterEvents)] { afterEvents(std::exchange(m_owned, std::nullopt)); });
    }

private:
    X11EventWatch m_events;
    std::uint8_t m_firstEvent = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    // Absent means that no event of the batch spoke of the selection, which differs from false, an
    // owner lost.
    std::optional<bool> m_owned;
};

std::unique_ptr<CompositorWatch> CompositorWatch::open(EventLoop& loop, const std::string& display,
                                                       std::function<void()> onChange) {
    auto connection = std::make_unique<Connection>(display);
    if (!connection->isOpen()) return nullptr;
    return std::unique_ptr<CompositorWatch>(new CompositorWatch(std::move(connection), loop, std::move(onChange)));
}

// `m_connection` is declared first and so is initialised before `m_compositing`, which needs it.
// The starting state is only stored; `onChange` hears of later flips.
CompositorWatch::CompositorWatch(std::unique_ptr<Connection> connection, EventLoop& loop,
                                 std::function<void()> onChange)
    : m_connection(std::move(connection)),
      m_onChange(std::move(onChange)),
      m_compositing(m_connection->ownerNow()) {
    m_connection->follow(loop, [this](std::optional<bool> owned) { settle(owned); });
}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::settle(std::optional<bool> owned) {
    // Without a server, nothing composites.
    const bool now = m_connection->isOpen() && owned.value_or(m_compositing);
    // With no verdict and an open connection, `now` equals the stored state and the batch ends
    // here. The new state is stored before the callback, so `compositing` already answers with it
    // there.
    if (now == m_compositing) return;
    m_compositing = now;
    if (m_onChange) m_onChange();
}

}  // namespace beamwisp
