/*
 * Opens its own X connection, creates a tiny window and makes it the owner of the compositor
 * selection, which other clients look up to learn whether compositing is on. The connection stays
 * open for the object's lifetime, since closing it ends the ownership.
 */
#include "support/Linux/FakeCompositor.hpp"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace beamwisp::test {

FakeCompositor::FakeCompositor(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(m_connection)) {
        // A failed connection must still be released, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(m_connection);
        throw std::runtime_error("no X server at " + display);
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t owner = xcb_generate_id(m_connection);
    // The window is never mapped; it exists because a selection's owner has to be a window.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const char* name = "_NET_WM_CM_S0";
    auto* atom =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    if (!atom) throw std::runtime_error("no atom");
    xcb_set_selection_owner(m_connection, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    // A round trip, so that the server has made it the owner before the test goes on.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

FakeCompositor::~FakeCompositor() { xcb_disconnect(m_connection); }

}  // namespace beamwisp::test
