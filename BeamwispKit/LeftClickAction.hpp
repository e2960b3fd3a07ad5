#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// What a left click on the status item does; stored by raw text under "beamwisp.leftClick".
class LeftClickAction {
public:
    enum Case : std::uint8_t { openPanel, toggle };

    constexpr LeftClickAction(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<LeftClickAction, 2> allCases() { return {openPanel, toggle}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<LeftClickAction> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    std::string_view title() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::LeftClickAction> {
    std::size_t operator()(beamwisp::LeftClickAction action) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::LeftClickAction::Case>(action));
    }
};
