/*
 * Finds how long the user has been idle by asking up to three sources in turn: the X server's
 * screen saver extension, then two services on the session bus. read() takes the first answer and
 * names its source; secondsSinceLastInput() gives the same time in seconds. A source that is
 * absent, fails or answers too late passes the question on to the next. OwnConnectionsReader pairs
 * the reader with a bus connection of its own, and x11Display() picks a display from the
 * environment.
 */
#include "Linux/Idle/IdleTimeReader.hpp"

#include "Linux/Desktop/X11Connection.hpp"

#include <poll.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace beamwisp {

// One connection to the X server, opened at the first question and kept. XCB, not Xlib: Xlib
// ends the process when the server goes away; XCB only marks the connection failed, and the next
// question opens a new one. The answer is awaited at most the time-out.
class IdleTimeReader::X11Connection {
public:
    X11Connection(std::string name, Bus::Timeout timeout) : m_name(std::move(name)), m_timeout(timeout) {}
    ~X11Connection() { close(); }

    std::optional<std::chrono::milliseconds> idle() {
        if (m_connection && xcb_connection_has_error(m_connection)) close();
        if (!m_connection && !open()) return std::nullopt;
        const auto cookie = xcb_screensaver_query_info(m_connection, m_root);
        // xcb_poll_for_reply does not send what xcb has buffered, so without the flush the query
        // might never leave.
        xcb_flush(m_connection);
        void* reply = nullptr;
        if (!awaitReply(cookie.sequence, &reply)) return std::nullopt;
        const auto* info = static_cast<xcb_screensaver_query_info_reply_t*>(reply);
        const std::chrono::milliseconds idle(info->ms_since_user_input);
        std::free(reply);
        return idle;
    }

private:
    bool open() {
        int screen = 0;
        m_connection = connectToX11(m_name, &screen);
        const xcb_query_extension_reply_t* extension = xcb_connection_has_error(m_connection)
                                                           ? nullptr
                                                           : xcb_get_extension_data(m_connection, &xcb_screensaver_id);
        // xcb_connect returns an object even when it fails; close() frees it and clears
        // m_connection, so the next question tries again. The extension data belongs to xcb and is
        // not freed here.
        if (!extension || !extension->present) {
            close();
            return false;
        }
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (; roots.rem > 0 && screen > 0; --screen) xcb_screen_next(&roots);
        m_root = roots.data->root;
        return true;
    }

    // Waits until the reply or an error is in, or the deadline passes. The loop is needed because
    // the descriptor may become readable for something else; each round waits only the time still
    // left.
    bool awaitReply(unsigned int sequence, void** reply) {
        const auto deadline = MonotonicClock::now() + m_timeout;
        xcb_generic_error_t* error = nullptr;
        while (xcb_poll_for_reply(m_connection, sequence, reply, &error) == 0) {
            // Rounded up, 0.4 ms left becomes a wait of 1 ms; rounded down it would be 0 and end
            // the wait early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - MonotonicClock::now());
            pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) < 0) {
                // Tells xcb to drop the reply if it still comes, instead of keeping it for a
                // caller that has given up.
                xcb_discard_reply(m_connection, sequence);
                return false;
            }
        }
        // An error or a failed connection also ends the loop, with a null reply; error may be null
        // here, which free accepts.
        std::free(error);
        return *reply != nullptr;
    }

    void close() {
        if (m_connection) xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

    std::string m_name;
    Bus::Timeout m_timeout;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// The bus is borrowed and has to outlive the reader; with a null one, the two bus sources give
// nothing.
IdleTimeReader::IdleTimeReader(std::optional<std::string> x11Display, Bus* session, Bus::Timeout timeout)
    : m_x11(x11Display ? std::make_unique<X11Connection>(std::move(*x11Display), timeout) : nullptr),
      m_session(session),
      m_timeout(timeout) {}

IdleTimeReader::~IdleTimeReader() = default;

// Each source is given the full m_timeout, so the waits add up when several stay silent.
std::optional<IdleTime> IdleTimeReader::read() {
    if (m_x11) {
        if (const auto idle = m_x11->idle()) return IdleTime{*idle, IdleTimeSource::xScreenSaver};
    }
    if (const auto idle = askMutter()) return IdleTime{*idle, IdleTimeSource::mutterIdleMonitor};
    if (const auto idle = askScreenSaver()) return IdleTime{*idle, IdleTimeSource::screenSaver};
    return std::nullopt;
}

std::optional<double> IdleTimeReader::secondsSinceLastInput() {
    const auto time = read();
    if (!time) return std::nullopt;
    // 1500 ms become 1.5.
    return std::chrono::duration<double>(time->idle).count();
}

// `service` is also the name of its interface. Nothing when it does not answer in time.
std::optional<Message> IdleTimeReader::ask(const char* service, const char* path, const char* member) {
    if (!m_session) return std::nullopt;
    auto call = m_session->newMethodCall(service, path, service, member);
    if (!call) return std::nullopt;
    auto reply = m_session->call(*call, m_timeout);
    if (!reply) return std::nullopt;
    return std::move(*reply);
}

std::optional<std::chrono::milliseconds> IdleTimeReader::askMutter() {
    auto reply = ask("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", "GetIdletime");
    // The width has to match the D-Bus type read: "t" is an unsigned 64-bit number, "u" in
    // askScreenSaver() a 32-bit one.
    std::uint64_t milliseconds = 0;
    if (!reply || reply->read("t", &milliseconds) <= 0) return std::nullopt;
    return std::chrono::milliseconds(milliseconds);
}

std::optional<std::chrono::milliseconds> IdleTimeReader::askScreenSaver() {
    auto reply = ask("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "GetSessionIdleTime");
    std::uint32_t milliseconds = 0;
    if (!reply || reply->read("u", &milliseconds) <= 0) return std::nullopt;
    return std::chrono::milliseconds(milliseconds);
}

namespace {

// The reader with the session bus connection it asks on.
class OwnConnectionsReader final : public InputIdleTime {
public:
    explicit OwnConnectionsReader(std::optional<std::string> x11Display)
        : m_session(opened(Bus::openUser())),
          m_reader(std::move(x11Display), m_session ? &*m_session : nullptr) {}

    std::optional<double> secondsSinceLastInput() override { return m_reader.secondsSinceLastInput(); }

private:
    static std::optional<Bus> opened(tl::expected<Bus, DBusError> bus) {
        if (!bus) return std::nullopt;
        return std::move(*bus);
    }

    // Declared before m_reader, which holds a pointer to it, so it is built first and destroyed
    // last.
    std::optional<Bus> m_session;
    IdleTimeReader m_reader;
};

}  // namespace

std::unique_ptr<InputIdleTime> IdleTimeReader::ownConnections(std::optional<std::string> x11Display) {
    return std::make_unique<OwnConnectionsReader>(std::move(x11Display));
}

std::optional<std::string> IdleTimeReader::x11Display(const std::function<const char*(const char*)>& environment) {
    const auto value = [&](const char* name) {
        const char* text = environment(name);
        return std::string_view(text ? text : "");
    };
    // A Wayland session often sets DISPLAY too, for X programs, but that X server sees only part
    // of the input. So WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives nothing.
    if (!value("WAYLAND_DISPLAY").empty() || value("XDG_SESSION_TYPE") == "wayland") return std::nullopt;
    if (value("DISPLAY").empty()) return std::nullopt;
    return std::string(value("DISPLAY"));
}

}  // namespace beamwisp
