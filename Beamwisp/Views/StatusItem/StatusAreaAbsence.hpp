#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/StatusArea/StatusNotifierItem.hpp"

#include <memory>

namespace beamwisp {

// Where the desktop shows no status area, the program has nothing on screen: no icon, so no panel
// and no menu. It follows how the status item's registration ends. When no status area shows the
// item a short while after start-up, one notification says so, what to install, and that the
// program still works; and while none shows it, a launch of the program without arguments opens
// the settings window instead of doing nothing. Main thread only.
class StatusAreaAbsence {
public:
    // How long after start-up a status area may take to show the item: at login the panel often
    // starts after the session's programs.
    static constexpr double grace = 10;
    static constexpr const char* identifier = "beamwisp.statusArea";
    static constexpr const char* title = "Your desktop shows no tray icons";
    static constexpr const char* body =
        "Beamwisp is running, but its icon can't be seen. Install or turn on a tray extension, such as "
        "AppIndicator on GNOME. Meanwhile the beamwisp command works, and opening Beamwisp again shows its "
        "settings.";

    // Counts the grace from now. `notifications` absent: nothing is posted. Both must outlive
    // this.
    StatusAreaAbsence(WallClock& clock, UserNotificationCenter* notifications);

    // Each outcome of the status item's registration, as the item reports it.
    void registrationChanged(StatusNotifierItem::Registration registration);
    // A status area shows the item now.
    bool isShown() const { return m_shown; }
    // What a launch without arguments does while this copy runs: where no status area shows the
    // item, it opens the settings window, the one way in besides the command line; where one
    // does, nothing.
    bool launchOpensSettings() const { return !m_shown; }

private:
    void graceOver();

    UserNotificationCenter* m_notifications;
    std::unique_ptr<WallClock::Wake> m_grace;
    bool m_shown = false;
};

}  // namespace beamwisp
