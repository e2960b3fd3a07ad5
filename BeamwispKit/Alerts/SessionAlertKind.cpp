/*
 * Builds a kind's two notification identifiers from its raw value, such as
 * "beamwisp.alert.endingSoon" and "beamwisp.category.endingSoon".
 */
#include "BeamwispKit/Alerts/SessionAlertKind.hpp"

namespace beamwisp {

std::string SessionAlertKind::identifier() const { return "beamwisp.alert." + std::string(rawValue()); }

std::string SessionAlertKind::categoryIdentifier() const { return "beamwisp.category." + std::string(rawValue()); }

}  // namespace beamwisp
