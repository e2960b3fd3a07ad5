/*
 * Plays the window manager over a single xcb connection, on the caller's thread. The methods that
 * change windows or properties end with sync(), so another client that looks after they return
 * sees the result. For activation requests, takeRequests() selects the events on the root window
 * first, and nextActivationRequest() then picks them out of the connection's queue.
 */
#include "support/Linux/FakeWindowManager.hpp"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace beamwisp::test {

struct FakeWindowManager::Connection {
    xcb_connection_t* connection = nullptr;
    // Points into the connection's setup data, so it is valid only until the disconnect.
    xcb_screen_t* screen = nullptr;

    xcb_atom_t atom(const char* name) const {
        // The 0 lets the server create an atom it does not know, so a missing reply means a
        // failure, not an unknown name. Each call is a round trip.
        const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        auto* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        if (!reply) throw std::runtime_error(std::string("no atom ") + name);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }
    void setProperty(xcb_window_t window, const char* name, xcb_atom_t type, std::uint32_t value) const {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, 1, &value);
    }
};

FakeWindowManager::FakeWindowManager(const std::string& display) : m_connection(std::make_unique<Connection>()) {
    m_connection->connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect does not return null on failure; the error has to be asked for.
    if (xcb_connection_has_error(m_connection->connection)) throw std::runtime_error("no X server at " + display);
    m_connection->screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection->connection)).data;
}

FakeWindowManager::~FakeWindowManager() { xcb_disconnect(m_connection->connection); }

std::uint32_t FakeWindowManager::makeWindow(std::optional<std::int32_t> pid) {
    xcb_connection_t* connection = m_connection->connection;
    const xcb_window_t window = xcb_generate_id(connection);
    // The window is never mapped, so it stays off the screen; the server destroys it when the
    // connection closes.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, m_connection->screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, m_connection->screen->root_visual, 0, nullptr);
    if (pid) m_connection->setProperty(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, static_cast<std::uint32_t>(*pid));
    sync();
    return window;
}

void FakeWindowManager::activate(std::optional<std::uint32_t> window) {
    // With no window the property is set to 0, not deleted.
    m_connection->setProperty(m_connection->screen->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW,
                              window.value_or(XCB_WINDOW_NONE));
    sync();
}

void FakeWindowManager::manage(const std::vector<std::uint32_t>& clients,
                               const std::optional<std::vector<std::uint32_t>>& stacking) {
    xcb_connection_t* connection = m_connection->connection;
    const xcb_window_t root = m_connection->screen->root;
    // An empty list still leaves the property in place with no elements, unlike an absent stacking
    // order, whose property is deleted below.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, m_connection->atom("_NET_CLIENT_LIST"),
                        XCB_ATOM_WINDOW, 32, static_cast<std::uint32_t>(clients.size()), clients.data());
    const xcb_atom_t stackingAtom = m_connection->atom("_NET_CLIENT_LIST_STACKING");
    if (stacking) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, stackingAtom, XCB_ATOM_WINDOW, 32,
                            static_cast<std::uint32_t>(stacking->size()), stacking->data());
    } else {
        xcb_delete_property(connection, root, stackingAtom);
    }
    sync();
}

void FakeWindowManager::takeRequests() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection->connection, m_connection->screen->root, XCB_CW_EVENT_MASK, &mask);
    sync();
}

std::optional<FakeWindowManager::ActivationRequest> FakeWindowManager::nextActivationRequest(
    std::chrono::milliseconds wait) {
    xcb_connection_t* connection = m_connection->connection;
    const xcb_atom_t activeWindow = m_connection->atom("_NET_ACTIVE_WINDOW");
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        // The queue is emptied before poll: xcb may have read events into memory while it waited
        // for some reply, and the descriptor would not wake for those. It also means a wait of 0
        // still finds what has come.
        while (auto* event = xcb_poll_for_event(connection)) {
            std::optional<ActivationRequest> request;
            // The top bit marks events sent by another client with SendEvent, as activation
            // requests are: 0xa1 masked is 0x21, a client message. Other events are freed and
            // skipped.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->type == activeWindow && message->format == 32)
                    request = ActivationRequest{message->window, message->data.data32[0]};
            }
            std::free(event);
            if (request) return request;
        }
        // Worked out anew each time round, so unrelated events do not extend the wait: with 500
        // ms, one that comes after 200 leaves 300.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A broken connection ends the wait at once, since its descriptor could keep poll
        // returning without any event.
        if (left.count() <= 0 || xcb_connection_has_error(connection)) return std::nullopt;
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&ready, 1, static_cast<int>(left.count()));
    }
}

// A round trip, so the server has done everything sent before it.
void FakeWindowManager::sync() {
    // Waiting for the reply also flushes the requests xcb has buffered. The reply is null if the
    // connection broke, which free accepts.
    std::free(
        xcb_get_input_focus_reply(m_connection->connection, xcb_get_input_focus(m_connection->connection), nullptr));
}

}  // namespace beamwisp::test
