#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace beamwisp {

struct HolderKindCases {
    enum Case : std::uint8_t { manual, app, process, folder, rule, agent, lease };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::string_view symbol;
        std::string_view activityTitle;
    };
    // clang-format off
    static constexpr Row table[] = {
        {manual, "manual", "hand.tap", "Sessions"},
        {app, "app", "macwindow", "Apps"},
        {process, "process", "terminal", "Processes"},
        {folder, "folder", "folder", "Folders"},
        {rule, "rule", "switch.2", "Rules"},
        {agent, "agent", "sparkles", "Agents"},
        {lease, "lease", "link", "Command Line"},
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
    // The plural title the activity history groups the kind under ("Sessions", "Command Line").
    constexpr std::string_view activityTitle() const { return row().activityTitle; }

    // The order in which awake time is attributed to a kind (the first kind that an awake state
    // holds gets the time) and in which the weekly chart stacks and lists the kinds. Not the order
    // of the cases.
    static constexpr std::array<Case, 7> activityPriority = {manual, agent, lease, process, app, folder, rule};
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HolderKind> : beamwisp::TextEnumerationHash<beamwisp::HolderKind> {};
