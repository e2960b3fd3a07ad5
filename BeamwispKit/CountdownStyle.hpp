#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// What the countdown beside the status icon shows; stored by raw text under "beamwisp.countdownStyle".
class CountdownStyle {
public:
    enum Case : std::uint8_t { remaining, endTime };

    constexpr CountdownStyle(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<CountdownStyle, 2> allCases() { return {remaining, endTime}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<CountdownStyle> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;
    std::string_view title() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CountdownStyle> {
    std::size_t operator()(beamwisp::CountdownStyle style) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::CountdownStyle::Case>(style));
    }
};
