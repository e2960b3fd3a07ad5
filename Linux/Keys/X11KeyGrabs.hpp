#pragma once

#include "Linux/Keys/KeyGrabbing.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Global shortcuts for an X11 session: passive key grabs on the root window, on a connection of
// their own. Each combination is grabbed four times over, with and without Caps Lock and Num Lock,
// so the locks never stop a shortcut. A grab another client holds is refused by the server
// (BadAccess); checked requests make that refusal the grab's answer.
class X11KeyGrabs final : public KeyGrabbing {
public:
    // Connects to `display` (":1"); when no server answers there, shortcuts are unavailable.
    X11KeyGrabs(EventLoop& loop, const std::string& display);
    ~X11KeyGrabs() override;
    X11KeyGrabs(const X11KeyGrabs&) = delete;
    X11KeyGrabs& operator=(const X11KeyGrabs&) = delete;

    bool isAvailable() const override;
    bool grab(std::uint32_t number, const HotKeySpec& spec) override;
    void releaseAll() override;
    void setPressHandler(PressHandler handler) override;

private:
    class Connection;
    void dispatch();

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<EventLoop::Watch> m_watch;
    PressHandler m_onPress;
};

// Where the desktop session offers none (no X11 display, or a Wayland session, whose X11 grabs
// would see only keys aimed at X11 windows).
class UnavailableKeyGrabs final : public KeyGrabbing {
public:
    bool isAvailable() const override { return false; }
    bool grab(std::uint32_t, const HotKeySpec&) override { return false; }
    void releaseAll() override {}
    void setPressHandler(PressHandler) override {}
};

// The X11 display whose grabs reach every key the user presses: $DISPLAY, unless the session is
// a Wayland one ($XDG_SESSION_TYPE "wayland", or $WAYLAND_DISPLAY set), where X11 grabs see only
// keys aimed at X11 windows. The environment's values are the arguments (null when unset).
std::optional<std::string> shortcutDisplay(const char* display, const char* sessionType, const char* waylandDisplay);

// The X11 grabs when `x11Display` names a display, else the unavailable kind.
std::unique_ptr<KeyGrabbing> makeKeyGrabbing(EventLoop& loop, const std::optional<std::string>& x11Display);

}  // namespace beamwisp
