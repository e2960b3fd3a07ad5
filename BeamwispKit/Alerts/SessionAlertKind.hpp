#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string>

namespace beamwisp {

struct SessionAlertKindCases {
    enum Case : std::uint8_t { endingSoon, stillAwake };
    static constexpr RawTextCase<Case> table[] = {
        {endingSoon, "endingSoon"},
        {stillAwake, "stillAwake"},
    };
};

// The notifications about the manual session. The request identifier depends only on the kind,
// so a new plan replaces the pending request of its kind.
class SessionAlertKind : public TextEnumeration<SessionAlertKind, SessionAlertKindCases> {
public:
    using TextEnumeration::TextEnumeration;

    // "beamwisp.alert." and the raw value: the notification request's identifier.
    std::string identifier() const;
    // "beamwisp.category." and the raw value: the category that carries the kind's actions.
    std::string categoryIdentifier() const;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SessionAlertKind> : beamwisp::TextEnumerationHash<beamwisp::SessionAlertKind> {};
