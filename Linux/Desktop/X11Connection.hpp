#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A reply or event of xcb's, freed when this goes.
template <typename Reply>
struct XcbOwned {
    explicit XcbOwned(Reply* r) : reply(r) {}
    ~XcbOwned() { std::free(reply); }
    XcbOwned(const XcbOwned&) = delete;
    XcbOwned& operator=(const XcbOwned&) = delete;
    Reply* reply;
};

// xcb_connect, one call at a time in the whole program. To find the authority file xcb asks libXau,
// which writes the file's name into one static buffer unless XAUTHORITY names it, so connections
// opened on two threads at once would write that buffer together. Every connection of the
// program's own is opened here.
xcb_connection_t* connectToX11(const std::string& display, int* screen);

// One connection to an X server and the root window of its default screen, for the program's
// own X11 users (the active-window watch, the key grabs, window activation), each of which keeps
// a connection of its own. Not thread-safe.
class X11Connection {
public:
    // Connects to `display` (":1"); isOpen() tells whether a server answered.
    explicit X11Connection(const std::string& display);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool isOpen() const { return !xcb_connection_has_error(m_connection); }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // The default screen's number, as in ":1.<n>".
    int screen() const { return m_screen; }
    int fd() const { return xcb_get_file_descriptor(m_connection); }

    // The atom of that name, made when the server has none yet; none when the server is gone.
    xcb_atom_t atom(const char* name) const;
    // Up to `limit` 32-bit values of a property of the type given; empty when it has none.
    std::vector<std::uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                      std::uint32_t limit) const;
    // The first 32-bit value of a property of the type given; absent when it has none.
    std::optional<std::uint32_t> value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    int m_screen = 0;
};

}  // namespace beamwisp
