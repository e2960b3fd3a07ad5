#include "Linux/Desktop/X11AppWindows.hpp"

#include "Linux/Desktop/X11Connection.hpp"

#include <algorithm>
#include <vector>

namespace beamwisp {
namespace {

// More managed windows than any desktop has; a longer list is read up to here.
constexpr std::uint32_t maxClients = 4096;
// The source indication of a pager, or of another tool that acts for the user.
constexpr std::uint32_t sourcePager = 2;

}  // namespace

std::unique_ptr<X11AppWindows> X11AppWindows::open(const std::string& display) {
    auto connection = std::make_unique<X11Connection>(display);
    if (!connection->isOpen()) return nullptr;
    return std::unique_ptr<X11AppWindows>(new X11AppWindows(std::move(connection)));
}

X11AppWindows::X11AppWindows(std::unique_ptr<X11Connection> connection)
    : m_x(std::move(connection)),
      m_clientList(m_x->atom("_NET_CLIENT_LIST")),
      m_clientStacking(m_x->atom("_NET_CLIENT_LIST_STACKING")),
      m_activeWindow(m_x->atom("_NET_ACTIVE_WINDOW")),
      m_windowPID(m_x->atom("_NET_WM_PID")) {}

X11AppWindows::~X11AppWindows() = default;

std::optional<std::uint32_t> X11AppWindows::topmostWindow(std::int32_t pid) const {
    if (pid < 1 || !m_x->isOpen()) return std::nullopt;
    const auto clients = m_x->values(m_x->root(), m_clientList, XCB_ATOM_WINDOW, maxClients);
    // Every window's process asked at once, then the answers read in order: one round trip.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(clients.size());
    for (const auto window : clients)
        cookies.push_back(xcb_get_property(m_x->get(), 0, window, m_windowPID, XCB_ATOM_CARDINAL, 0, 1));
    std::vector<std::uint32_t> owned;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const XcbOwned<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_x->get(), cookies[i], nullptr));
        if (!reply.reply || reply.reply->type != XCB_ATOM_CARDINAL || reply.reply->format != 32 ||
            xcb_get_property_value_length(reply.reply) < 4) {
            continue;
        }
        if (*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.reply)) == static_cast<std::uint32_t>(pid))
            owned.push_back(clients[i]);
    }
    if (owned.empty()) return std::nullopt;
    // The stacking order runs from the bottom to the top.
    const auto stacking = m_x->values(m_x->root(), m_clientStacking, XCB_ATOM_WINDOW, maxClients);
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window)
        if (std::find(owned.begin(), owned.end(), *window) != owned.end()) return *window;
    return owned.back();
}

bool X11AppWindows::activate(std::int32_t pid) {
    const auto window = topmostWindow(pid);
    if (!window) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = *window;
    message.type = m_activeWindow;
    message.data.data32[0] = sourcePager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = XCB_WINDOW_NONE;  // no window of ours is active
    xcb_send_event(m_x->get(), 0, m_x->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_x->get());
    return true;
}

bool X11AppWindows::beep() {
    if (!m_x->isOpen()) return false;
    const XcbOwned<xcb_generic_error_t> error(xcb_request_check(m_x->get(), xcb_bell_checked(m_x->get(), 0)));
    return !error.reply && m_x->isOpen();
}

}  // namespace beamwisp
