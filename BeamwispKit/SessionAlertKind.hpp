#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The notifications about the manual session. The request identifier depends only on the kind,
// so a new plan replaces the pending request of its kind.
class SessionAlertKind {
public:
    enum Case : std::uint8_t { endingSoon, stillAwake };

    constexpr SessionAlertKind(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<SessionAlertKind, 2> allCases() { return {endingSoon, stillAwake}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<SessionAlertKind> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    // "beamwisp.alert." and the raw value: the notification request's identifier.
    std::string identifier() const;
    // "beamwisp.category." and the raw value: the category that carries the kind's actions.
    std::string categoryIdentifier() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SessionAlertKind> {
    std::size_t operator()(beamwisp::SessionAlertKind kind) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::SessionAlertKind::Case>(kind));
    }
};
