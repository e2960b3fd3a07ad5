#pragma once

#include "SessionAlertKind.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The buttons of the session notifications: add 30 or 60 minutes to a session that is ending;
// keep a session without end awake (the reminder interval starts again) or stop it.
class SessionAlertAction {
public:
    enum Case : std::uint8_t { add30, add60, keep, stop };

    constexpr SessionAlertAction(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<SessionAlertAction, 4> allCases() { return {add30, add60, keep, stop}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<SessionAlertAction> fromRawValue(std::string_view rawValue);
    // The action whose identifier this is; absent for any other text (the bare raw value included).
    static std::optional<SessionAlertAction> fromIdentifier(std::string_view identifier);
    // The actions offered with a kind's notification, in button order.
    static std::vector<SessionAlertAction> actions(SessionAlertKind kind);

    std::string_view rawValue() const;
    // "beamwisp.action." and the raw value: the notification action's identifier.
    std::string identifier() const;
    std::string_view title() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SessionAlertAction> {
    std::size_t operator()(beamwisp::SessionAlertAction action) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::SessionAlertAction::Case>(action));
    }
};
