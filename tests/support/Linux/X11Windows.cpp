/*
 * Asks an X server over one xcb connection about the windows directly below its first screen's
 * root, and asks a window's program to close it. Each question waits for its reply, and a missing
 * reply becomes an empty result instead of an error. Callers check isOpen() first, get a window id
 * from shown(), which polls find(), and pass that id to the other methods.
 */
#include "support/Linux/X11Windows.hpp"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace beamwisp::test {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands over replies allocated with malloc, so they must go back through free, not delete. A
// null reply stays null, and the deleter is not run for it.
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

}  // namespace

// xcb_connect returns a connection object even when it fails, so the failure shows only in
// isOpen(), and the destructor must disconnect either way.
X11Windows::X11Windows(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {}

X11Windows::~X11Windows() { xcb_disconnect(m_connection); }

bool X11Windows::isOpen() const { return !xcb_connection_has_error(m_connection); }

std::uint32_t X11Windows::atom(const char* name) {
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when there is no reply.
    const auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

std::optional<std::uint32_t> X11Windows::find(const std::string& title) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto attributes = owned(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        // A window can vanish after the tree query, which leaves no reply; it is skipped like an
        // unmapped one.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        const auto name = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr));
        if (!name) continue;
        // The value is not NUL-terminated, so its length is passed along. The request caps it at
        // 1024 units of four bytes, 4096 bytes of title.
        const std::string shownTitle(static_cast<const char*>(xcb_get_property_value(name.get())),
                                     static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
        if (shownTitle == title) return children[i];
    }
    return std::nullopt;
}

std::optional<std::uint32_t> X11Windows::shown(const std::string& title, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (const auto window = find(title)) return window;
        // Checked after the search, so a wait of zero still looks once.
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int X11Windows::height(std::uint32_t window) {
    const auto geometry = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    return geometry ? geometry->height : 0;
}

void X11Windows::close(std::uint32_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // No reply is awaited here, so without the flush the event could stay in xcb's output buffer.
    xcb_flush(m_connection);
}

std::vector<std::uint32_t> X11Windows::cardinals(std::uint32_t window, std::uint32_t property) {
    const auto reply = owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 72 bytes make 18 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

X11Windows::SizeHints X11Windows::sizeHints(std::uint32_t window) {
    // WM_NORMAL_HINTS: flags, then x, y, width, height, the minimum and the maximum size, …
    constexpr std::uint32_t minimumSet = 1U << 4;
    constexpr std::uint32_t maximumSet = 1U << 5;
    // _MOTIF_WM_HINTS: flags, functions, decorations, …; "all" turns the named ones off instead.
    constexpr std::uint32_t functionsSet = 1U << 0;
    constexpr std::uint32_t decorationsSet = 1U << 1;
    constexpr std::uint32_t functionsAll = 1U << 0;
    constexpr std::uint32_t functionMaximize = 1U << 4;
    constexpr std::uint32_t decorationsAll = 1U << 0;
    constexpr std::uint32_t decorationMaximize = 1U << 6;

    SizeHints hints;
    const auto normal = cardinals(window, XCB_ATOM_WM_NORMAL_HINTS);
    // Nine values reach index 8, the maximum height; a shorter property leaves all limits at 0.
    if (normal.size() >= 9) {
        if (normal[0] & minimumSet) {
            hints.minimumWidth = static_cast<int>(normal[5]);
            hints.minimumHeight = static_cast<int>(normal[6]);
        }
        if (normal[0] & maximumSet) {
            hints.maximumWidth = static_cast<int>(normal[7]);
            hints.maximumHeight = static_cast<int>(normal[8]);
        }
    }
    const auto motif = cardinals(window, atom("_MOTIF_WM_HINTS"));
    // With the "all" bit clear a named bit allows, with it set the bit forbids. For functions, 16
    // allows maximizing, 17 (16 + 1) forbids it, 1 allows it and 0 does not.
    const auto allows = [](std::uint32_t values, std::uint32_t all, std::uint32_t named) {
        return (values & all) ? !(values & named) : (values & named) != 0;
    };
    if (motif.size() >= 3) {
        if ((motif[0] & functionsSet) && !allows(motif[1], functionsAll, functionMaximize)) hints.maximizable = false;
        if ((motif[0] & decorationsSet) && !allows(motif[2], decorationsAll, decorationMaximize))
            hints.maximizable = false;
    }
    return hints;
}

}  // namespace beamwisp::test
