// A stand-in for a terminal emulator, for tests that bring a terminal window forward: it opens
// two top-level windows on $DISPLAY that name its process (_NET_WM_PID), starts one child (the
// shell a terminal runs, which ends with it), and writes "<child pid> <first window> <second
// window>" on descriptor 3. Then it waits to be stopped.
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_window_t makeWindow(xcb_connection_t* connection, xcb_screen_t* screen, xcb_atom_t pidAtom) {
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const auto pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, window);
    return window;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const char* name = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return 1;
    const xcb_atom_t pidAtom = reply->atom;
    std::free(reply);
    const xcb_window_t first = makeWindow(connection, screen, pidAtom);
    const xcb_window_t second = makeWindow(connection, screen, pidAtom);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const pid_t shell = ::fork();
    if (shell < 0) return 1;
    if (shell == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) ::pause();
    }
    ::dprintf(3, "%d %u %u\n", static_cast<int>(shell), first, second);
    ::close(3);
    for (;;) ::pause();
}
