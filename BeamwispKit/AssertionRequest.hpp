#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The kind of power assertion; stored and sent by raw text.
class AssertionKind {
public:
    enum Case : std::uint8_t {
        system,   // keeps the system from idle sleep; the display may sleep
        display,  // keeps the display on when idle, and with it the system
    };

    constexpr AssertionKind(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<AssertionKind, 2> allCases() { return {system, display}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<AssertionKind> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;

private:
    Case m_case;
};

// The power assertion wanted at one moment. The name and details are what anyone listing the
// machine's power assertions sees.
struct AssertionRequest {
    AssertionKind kind;
    std::string name;
    std::string details;  // the labels of the holders behind it, joined with "; "

    friend bool operator==(const AssertionRequest&, const AssertionRequest&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AssertionKind> {
    std::size_t operator()(beamwisp::AssertionKind kind) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::AssertionKind::Case>(kind));
    }
};

template <>
struct std::hash<beamwisp::AssertionRequest> {
    std::size_t operator()(const beamwisp::AssertionRequest& request) const noexcept;
};
