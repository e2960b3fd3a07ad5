/*
 * Gives each notification kind its raw value and derives two identifiers from it, whose different
 * prefixes keep the request and its category apart.
 */
#include "SessionAlertKind.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<SessionAlertKind> SessionAlertKind::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<SessionAlertKind>(rawValue);
}

std::string_view SessionAlertKind::rawValue() const {
    switch (m_case) {
    // Both identifiers are built from this text and change with it.
    case endingSoon: return "endingSoon";
    case stillAwake: return "stillAwake";
    }
    return {};
}

std::string SessionAlertKind::identifier() const { return "beamwisp.alert." + std::string(rawValue()); }

std::string SessionAlertKind::categoryIdentifier() const { return "beamwisp.category." + std::string(rawValue()); }

}  // namespace beamwisp
