#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string_view>

namespace beamwisp {

struct HolderKindCases {
    enum Case : std::uint8_t { manual, app, process, folder, rule, agent, lease };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::string_view symbol;
    };
    // clang-format off
    static constexpr Row table[] = {
        {manual, "manual", "hand.tap"},
        {app, "app", "macwindow"},
        {process, "process", "terminal"},
        {folder, "folder", "folder"},
        {rule, "rule", "switch.2"},
        {agent, "agent", "sparkles"},
        {lease, "lease", "link"},
    };
    // clang-format on
};

// What sort of reason keeps the machine awake; stored and sent by raw text.
class HolderKind : public TextEnumeration<HolderKind, HolderKindCases> {
public:
    using TextEnumeration::TextEnumeration;

    // Every kind but manual; automatic mode and automatic suspension act on exactly these.
    constexpr bool isAutomatic() const { return *this != manual; }
    // The name of the symbol image that stands for the kind ("hand.tap").
    constexpr std::string_view symbol() const { return row().symbol; }
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HolderKind> : beamwisp::TextEnumerationHash<beamwisp::HolderKind> {};
