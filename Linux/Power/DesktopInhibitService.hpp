#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace beamwisp {

// A desktop service that inhibits by cookie: Inhibit returns a number that UnInhibit takes back,
// and a client that leaves the bus loses its cookies.
struct DesktopInhibitService {
    std::string_view busName;
    std::string_view path;
    std::string_view interface;
    std::string_view inhibitMethod;
    std::string_view uninhibitMethod;
    // Inhibit(s application, u toplevel window, s reason, u flags) instead of Inhibit(s application, s reason).
    bool withFlags;

    // GNOME's session manager: the flag for automatic suspend.
    static constexpr std::uint32_t suspendFlag = 4;

    static constexpr DesktopInhibitService gnomeSessionManager() {
        return {"org.gnome.SessionManager",
                "/org/gnome/SessionManager",
                "org.gnome.SessionManager",
                "Inhibit",
                "Uninhibit",
                true};
    }
    static constexpr DesktopInhibitService powerManagement() {
        return {"org.freedesktop.PowerManagement",
                "/org/freedesktop/PowerManagement/Inhibit",
                "org.freedesktop.PowerManagement.Inhibit",
                "Inhibit",
                "UnInhibit",
                false};
    }
    static constexpr DesktopInhibitService screenSaver() {
        return {"org.freedesktop.ScreenSaver",
                "/org/freedesktop/ScreenSaver",
                "org.freedesktop.ScreenSaver",
                "Inhibit",
                "UnInhibit",
                false};
    }
};

// The desktops' automatic-suspend inhibitors, in the order they are tried.
inline constexpr DesktopInhibitService suspendInhibitServices[] = {
    DesktopInhibitService::gnomeSessionManager(),
    DesktopInhibitService::powerManagement(),
};

}  // namespace beamwisp
