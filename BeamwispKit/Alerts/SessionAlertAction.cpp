/*
 * Maps notification buttons to prefixed identifiers and back, and picks the buttons for each alert
 * kind. Lookup compares whole identifiers, so "beamwisp.action.keep" gives keep.
 */
#include "BeamwispKit/Alerts/SessionAlertAction.hpp"

namespace beamwisp {

std::optional<SessionAlertAction> SessionAlertAction::fromIdentifier(std::string_view identifier) {
    for (const SessionAlertAction action : allCases()) {
        if (action.identifier() == identifier) return action;
    }
    return std::nullopt;
}

std::vector<SessionAlertAction> SessionAlertAction::actions(SessionAlertKind kind) {
    switch (kind) {
    case SessionAlertKind::endingSoon: return {add30, add60};
    case SessionAlertKind::stillAwake: return {keep, stop};
    }
    // Both kinds return above; a value outside the enumeration gets no buttons.
    return {};
}

std::string SessionAlertAction::identifier() const { return "beamwisp.action." + std::string(rawValue()); }

}  // namespace beamwisp
