/*
 * Converts each desktop appearance the portal reports and hands it to the environment, which the
 * callback holds by reference and which must therefore outlive this object.
 */
#include "VorlanexUI/Appearance/PortalAppearanceSource.hpp"

namespace vorlanex {

PortalAppearanceSource::PortalAppearanceSource(beamwisp::Bus& bus, AppearanceEnvironment& environment)
    : m_portal(bus, [&environment](const beamwisp::DesktopAppearance& desktop) {
          environment.setDesktop(appearance(desktop));
      }) {}

Appearance PortalAppearanceSource::appearance(const beamwisp::DesktopAppearance& desktop) {
    return {desktop.prefersDark(), desktop.increasesContrast(), desktop.reducesMotion(), false};
}

}  // namespace vorlanex
