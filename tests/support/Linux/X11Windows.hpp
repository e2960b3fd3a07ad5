#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace beamwisp::test {

// Finds and closes a program's windows on an X server that has no window manager, as a person
// would with the window's close button: the close goes to the program as the window manager's
// WM_DELETE_WINDOW message.
class X11Windows {
public:
    explicit X11Windows(const std::string& display);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool isOpen() const;
    // The shown top-level window with this title (WM_NAME), waiting up to `wait` for one.
    std::optional<std::uint32_t> shown(const std::string& title, std::chrono::milliseconds wait);
    // The window's height as the X server has it; 0 once it is gone.
    int height(std::uint32_t window);
    // Asks the window's program to close it.
    void close(std::uint32_t window);

    // What the window asks of a window manager about its size: the limits of its WM_NORMAL_HINTS
    // (0 where it sets none) and whether its Motif hints leave maximizing on, as a window manager
    // reads them (no Motif hints: on).
    struct SizeHints {
        int minimumWidth = 0;
        int minimumHeight = 0;
        int maximumWidth = 0;
        int maximumHeight = 0;
        bool maximizable = true;
    };
    SizeHints sizeHints(std::uint32_t window);

private:
    std::optional<std::uint32_t> find(const std::string& title);
    std::uint32_t atom(const char* name);
    std::vector<std::uint32_t> cardinals(std::uint32_t window, std::uint32_t property);

    xcb_connection_t* m_connection = nullptr;
};

}  // namespace beamwisp::test
