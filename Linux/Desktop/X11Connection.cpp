/*
 * Connects to an X server and turns its replies to atom and property requests into plain values. A
 * request waits for its reply, so a call lasts a round trip to the server. The constructor leaves
 * m_root unset when no server answers, so isOpen() has to be checked before the root is used.
 */
#include "Linux/Desktop/X11Connection.hpp"

#include <cstring>
#include <mutex>

namespace beamwisp {

xcb_connection_t* connectToX11(const std::string& display, int* screen) {
    static std::mutex connecting;
    const std::lock_guard lock(connecting);
    return xcb_connect(display.c_str(), screen);
}

X11Connection::X11Connection(const std::string& display) {
    m_connection = connectToX11(display, &m_screen);
    if (xcb_connection_has_error(m_connection)) return;
    // m_screen keeps the number for screen(), so a copy counts down: for ":1.2" it is 2, and the
    // walk steps past two screens to the third.
    int screen = m_screen;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (; roots.rem > 0 && screen > 0; --screen) xcb_screen_next(&roots);
    if (roots.data) m_root = roots.data->root;
}

X11Connection::~X11Connection() { xcb_disconnect(m_connection); }

xcb_atom_t X11Connection::atom(const char* name) const {
    const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const XcbOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply.reply ? reply.reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> X11Connection::values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                 std::uint32_t limit) const {
    if (!isOpen() || property == XCB_ATOM_NONE) return {};
    const auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, limit);
    const XcbOwned<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
    // A property that is missing or of another type still brings a reply, but its type is not the
    // one asked for.
    if (!reply.reply || reply.reply->type != type || reply.reply->format != 32) return {};
    // The length is in bytes: 12 bytes make 3 values.
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.reply)) / 4;
    std::vector<std::uint32_t> found(count);
    if (count > 0) std::memcpy(found.data(), xcb_get_property_value(reply.reply), count * 4);
    return found;
}

std::optional<std::uint32_t> X11Connection::value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
    const auto found = values(window, property, type, 1);
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace beamwisp
