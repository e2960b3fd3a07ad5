/*
 * Maps each notification button to its raw value, identifier and title, and back from text. The
 * identifier is built from the raw value, and fromIdentifier compares against those built texts,
 * so both directions follow a change in rawValue.
 */
#include "SessionAlertAction.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<SessionAlertAction> SessionAlertAction::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<SessionAlertAction>(rawValue);
}

std::optional<SessionAlertAction> SessionAlertAction::fromIdentifier(std::string_view identifier) {
    for (const SessionAlertAction action : allCases()) {
        if (action.identifier() == identifier) return action;
    }
    return std::nullopt;
}

std::vector<SessionAlertAction> SessionAlertAction::actions(SessionAlertKind kind) {
    // No default label, so compilers can warn when a new kind is not handled; the return after the
    // switch serves values outside the enumeration.
    switch (kind) {
    case SessionAlertKind::endingSoon: return {add30, add60};
    case SessionAlertKind::stillAwake: return {keep, stop};
    }
    return {};
}

std::string_view SessionAlertAction::rawValue() const {
    switch (m_case) {
    // Changing a raw value also changes the identifier, so notifications already shown under the
    // old one would no longer be matched.
    case add30: return "add30";
    case add60: return "add60";
    case keep: return "keep";
    case stop: return "stop";
    }
    return {};
}

std::string SessionAlertAction::identifier() const { return "beamwisp.action." + std::string(rawValue()); }

std::string_view SessionAlertAction::title() const {
    switch (m_case) {
    case add30: return "+30 Min";
    case add60: return "+1 Hour";
    case keep: return "Keep Awake";
    case stop: return "Stop";
    }
    return {};
}

}  // namespace beamwisp
