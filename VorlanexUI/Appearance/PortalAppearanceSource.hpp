#pragma once

#include "Linux/Appearance/AppearancePortal.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"

namespace vorlanex {

// Feeds the program's environment from the settings portal. Without the portal the environment
// keeps its start: light, standard contrast, motion on. No desktop setting reduces transparency.
class PortalAppearanceSource {
public:
    // The bus must be driven by the main thread's loop and outlive this.
    PortalAppearanceSource(beamwisp::Bus& bus, AppearanceEnvironment& environment);

    static Appearance appearance(const beamwisp::DesktopAppearance& desktop);

private:
    beamwisp::AppearancePortal m_portal;
};

}  // namespace vorlanex
