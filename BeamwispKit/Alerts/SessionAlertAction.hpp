#pragma once

#include "BeamwispKit/Alerts/SessionAlertKind.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

struct SessionAlertActionCases {
    enum Case : std::uint8_t { add30, add60, keep, stop };
    static constexpr TitledCase<Case> table[] = {
        {add30, "add30", "+30 Min"},
        {add60, "add60", "+1 Hour"},
        {keep, "keep", "Keep Awake"},
        {stop, "stop", "Stop"},
    };
};

// The buttons of the session notifications: add 30 or 60 minutes to a session that is ending;
// keep a session without end awake (the reminder interval starts again) or stop it.
class SessionAlertAction : public TextEnumeration<SessionAlertAction, SessionAlertActionCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The action whose identifier this is; absent for any other text (the bare raw value included).
    static std::optional<SessionAlertAction> fromIdentifier(std::string_view identifier);
    // The actions offered with a kind's notification, in button order.
    static std::vector<SessionAlertAction> actions(SessionAlertKind kind);

    // "beamwisp.action." and the raw value: the notification action's identifier.
    std::string identifier() const;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SessionAlertAction> : beamwisp::TextEnumerationHash<beamwisp::SessionAlertAction> {};
