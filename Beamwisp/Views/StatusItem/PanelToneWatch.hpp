#pragma once

#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"
#include "Linux/DBus/Bus.hpp"

#include <functional>
#include <optional>

namespace beamwisp {

// Follows the desktop's colour scheme through the settings portal
// (org.freedesktop.appearance color-scheme): a desktop that prefers light has a light panel;
// one that prefers dark, or says nothing, a dark one, as most panels are. Without the portal the
// tone stays dark. The value is asked with ReadOne, or with Read where the portal has no ReadOne.
// One thread: the bus's.
class PanelToneWatch {
public:
    static constexpr const char* portalName = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";

    // The tone of a color-scheme value: 2 (prefer light) is light, anything else dark.
    static PanelTone tone(std::uint32_t colorScheme);

    // Asks once and then hears of each change; `changed` gets each tone the portal tells of.
    PanelToneWatch(Bus& bus, std::function<void(PanelTone)> changed);

private:
    void ask(Bus& bus, const char* method);

    std::function<void(PanelTone)> m_changed;
    BusSlot m_request;
    BusSlot m_subscription;
};

}  // namespace beamwisp
