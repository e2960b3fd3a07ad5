#pragma once

#include "Linux/DBus/Bus.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// What the desktop says about its appearance. A setting the portal does not expose stays absent.
struct DesktopAppearance {
    // org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer dark, 2 prefer light.
    std::optional<std::uint32_t> colorScheme;
    // org.gnome.desktop.interface enable-animations.
    std::optional<bool> enableAnimations;
    // org.gnome.desktop.a11y.interface high-contrast.
    std::optional<bool> highContrast;

    bool prefersDark() const { return colorScheme == preferDark; }
    bool reducesMotion() const { return enableAnimations == false; }
    bool increasesContrast() const { return highContrast == true; }

    static constexpr std::uint32_t preferDark = 1;
    friend bool operator==(const DesktopAppearance&, const DesktopAppearance&) = default;
};

// The program's one reader of the settings portal (org.freedesktop.portal.Settings): asks for
// each setting once with Read (the portal of Debian 12 has no ReadOne) and then hears of each
// change through SettingChanged. `changed` gets the whole appearance after each answer or change
// that altered it. Without the portal it is never called, and the appearance stays empty.
// One thread: the bus's.
class AppearancePortal {
public:
    static constexpr const char* portalName = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";

    AppearancePortal(Bus& bus, std::function<void(const DesktopAppearance&)> changed);
    AppearancePortal(const AppearancePortal&) = delete;
    AppearancePortal& operator=(const AppearancePortal&) = delete;

    const DesktopAppearance& appearance() const { return m_appearance; }

private:
    // Takes a setting's value from a Read reply or a SettingChanged signal, positioned at its
    // variant; ignores settings it does not follow and values of the wrong type.
    void take(std::string_view group, std::string_view key, Message& value);

    std::function<void(const DesktopAppearance&)> m_changed;
    DesktopAppearance m_appearance;
    BusSlot m_subscription;
    BusSlot m_requests[3];
};

}  // namespace beamwisp
