#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// Whether system wake events can be scheduled for scheduled runs; stored by raw text.
class WakeSupport {
public:
    enum Case : std::uint8_t { unknown, available, needsPrivileges };

    constexpr WakeSupport(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<WakeSupport, 3> allCases() { return {unknown, available, needsPrivileges}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<WakeSupport> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WakeSupport> {
    std::size_t operator()(beamwisp::WakeSupport support) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::WakeSupport::Case>(support));
    }
};
