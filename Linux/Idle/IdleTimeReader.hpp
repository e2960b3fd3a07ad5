#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/Idle/InputIdleTime.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

enum class IdleTimeSource { xScreenSaver, mutterIdleMonitor, screenSaver };

struct IdleTime {
    std::chrono::milliseconds idle;
    IdleTimeSource source;
    friend bool operator==(const IdleTime&, const IdleTime&) = default;
};

// Asks, in this order, until one answers:
// 1. the X server's MIT-SCREEN-SAVER extension, in an X11 session;
// 2. GNOME's org.gnome.Mutter.IdleMonitor (GetIdletime, milliseconds), on the session bus;
// 3. org.freedesktop.ScreenSaver's GetSessionIdleTime. Its interface speaks of seconds, but KDE
//    Plasma, the desktop that answers it where the first two do not, answers milliseconds; a
//    desktop that answers seconds then reads as less idle, so the display is never let go early.
// Each question waits at most the time-out. Nothing is watched between questions.
class IdleTimeReader final : public InputIdleTime {
public:
    // `x11Display` is the X display to ask ("unix:0", ":1"), nothing outside X11; `session` may be absent.
    IdleTimeReader(std::optional<std::string> x11Display, Bus* session,
                   Bus::Timeout timeout = std::chrono::milliseconds(500));
    ~IdleTimeReader() override;
    IdleTimeReader(const IdleTimeReader&) = delete;
    IdleTimeReader& operator=(const IdleTimeReader&) = delete;

    std::optional<IdleTime> read();
    std::optional<double> secondsSinceLastInput() override;

    // A reader for a thread of its own, over connections of its own: the session bus is opened
    // with the reader, which is best made on that thread; the X display at the first question.
    static std::unique_ptr<InputIdleTime> ownConnections(std::optional<std::string> x11Display);

    // The X display of an X11 session: DISPLAY, unless the session is a Wayland one (WAYLAND_DISPLAY
    // set, or XDG_SESSION_TYPE "wayland"), where the X server of XWayland sees only its own clients'
    // input. `environment` looks a variable up (std::getenv in the program).
    static std::optional<std::string> x11Display(const std::function<const char*(const char*)>& environment);

private:
    class X11Connection;
    std::optional<Message> ask(const char* service, const char* path, const char* member);
    std::optional<std::chrono::milliseconds> askMutter();
    std::optional<std::chrono::milliseconds> askScreenSaver();

    std::unique_ptr<X11Connection> m_x11;
    Bus* m_session;
    Bus::Timeout m_timeout;
};

}  // namespace beamwisp
