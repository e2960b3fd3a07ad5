#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// Which user command runs when a session ends (also the kind of an event hook); stored by raw
// text under "beamwisp.end.hook".
class EndHook {
public:
    enum Case : std::uint8_t { none, shortcut, shell };

    constexpr EndHook(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<EndHook, 3> allCases() { return {none, shortcut, shell}; }
    // Exact and case-sensitive; absent for any other text, so "Shell" is not "shell".
    static std::optional<EndHook> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    std::string_view title() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EndHook> {
    std::size_t operator()(beamwisp::EndHook hook) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::EndHook::Case>(hook));
    }
};
