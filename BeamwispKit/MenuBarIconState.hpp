#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

class KeepAwakeState;

// The four looks of the status icon. The widget snapshot's status uses the same raw texts.
class MenuBarIconState {
public:
    enum Case : std::uint8_t { idle, awake, automatic, paused };

    constexpr MenuBarIconState(Case value) : m_case(value) {}
    // awake with a manual holder is awake, without one automatic; paused whatever it carries.
    explicit MenuBarIconState(const KeepAwakeState& state);
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<MenuBarIconState, 4> allCases() { return {idle, awake, automatic, paused}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<MenuBarIconState> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    std::string_view accessibilityLabel() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::MenuBarIconState> {
    std::size_t operator()(beamwisp::MenuBarIconState state) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::MenuBarIconState::Case>(state));
    }
};
