#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// What sort of reason keeps the machine awake; stored and sent by raw text.
class HolderKind {
public:
    enum Case : std::uint8_t { manual, app, process, folder, rule, agent, lease };

    constexpr HolderKind(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    static constexpr std::array<HolderKind, 7> allCases() { return {manual, app, process, folder, rule, agent, lease}; }
    // Exact and case-sensitive; absent for any other text.
    static std::optional<HolderKind> fromRawValue(std::string_view rawValue);
    std::string_view rawValue() const;

    // Every kind but manual; automatic mode and automatic suspension act on exactly these.
    constexpr bool isAutomatic() const { return m_case != manual; }
    // The name of the symbol image that stands for the kind ("hand.tap").
    std::string_view symbol() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HolderKind> {
    std::size_t operator()(beamwisp::HolderKind kind) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::HolderKind::Case>(kind));
    }
};
