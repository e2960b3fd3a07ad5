#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// What happens to the machine when a session ends; stored by raw text under "beamwisp.end.action".
class EndAction {
public:
    enum Case : std::uint8_t { none, displayOff, screenSaver, lockScreen, sleep };

    constexpr EndAction(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<EndAction, 5> allCases() { return {none, displayOff, screenSaver, lockScreen, sleep}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<EndAction> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    std::string_view title() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EndAction> {
    std::size_t operator()(beamwisp::EndAction action) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::EndAction::Case>(action));
    }
};
