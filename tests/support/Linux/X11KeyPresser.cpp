/*
 * Sends fake key events to an X server through the XTEST extension, over a connection of its own.
 * Keys are given as keysyms and turned into keycodes with the server's keyboard mapping. The
 * symbol table exists only when the connection succeeded, so isOpen() must be true before press()
 * is used.
 */
#include "support/Linux/X11KeyPresser.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace beamwisp::test {

X11KeyPresser::X11KeyPresser(const std::string& display) {
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (!xcb_connection_has_error(m_connection)) m_symbols = xcb_key_symbols_alloc(m_connection);
}

X11KeyPresser::~X11KeyPresser() {
    if (m_symbols) xcb_key_symbols_free(m_symbols);
    // xcb_connect returns an object even on failure, so it is disconnected in either case, after
    // the symbol table that uses it.
    xcb_disconnect(m_connection);
}

bool X11KeyPresser::isOpen() const { return !xcb_connection_has_error(m_connection) && m_symbols; }

std::uint8_t X11KeyPresser::keycode(std::uint32_t keysym) const {
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
    // Several keycodes may carry the same keysym; the first is taken. 0, which is no valid
    // keycode, stands for a keysym that the keyboard lacks.
    const std::uint8_t code = codes ? codes[0] : 0;
    std::free(codes);
    return code;
}

void X11KeyPresser::press(const std::vector<std::uint32_t>& keysyms) {
    for (const auto keysym : keysyms) {
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // Releases run backwards so that modifiers are held longest: Control and A are pressed in that
    // order, then A is released before Control.
    for (auto keysym = keysyms.rbegin(); keysym != keysyms.rend(); ++keysym) {
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode(*keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // A round trip, so the server has taken every fake event before the test looks for its effect.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11KeyPresser::toggleNumLock() { press({0xff7f}); }

}  // namespace beamwisp::test
