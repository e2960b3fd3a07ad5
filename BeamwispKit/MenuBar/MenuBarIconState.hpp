#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string_view>

namespace beamwisp {

class KeepAwakeState;

struct MenuBarIconStateCases {
    enum Case : std::uint8_t { idle, awake, automatic, paused };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::string_view accessibilityLabel;
    };
    static constexpr Row table[] = {
        {idle, "idle", "Beamwisp, sleep allowed"},
        {awake, "awake", "Beamwisp, keeping your computer awake"},
        {automatic, "automatic", "Beamwisp, kept awake automatically"},
        {paused, "paused", "Beamwisp, paused"},
    };
};

// The four looks of the status icon. The widget snapshot's status uses the same raw texts.
class MenuBarIconState : public TextEnumeration<MenuBarIconState, MenuBarIconStateCases> {
public:
    using TextEnumeration::TextEnumeration;
    // awake with a manual holder is awake, without one automatic; paused whatever it carries.
    explicit MenuBarIconState(const KeepAwakeState& state);

    constexpr std::string_view accessibilityLabel() const { return row().accessibilityLabel; }
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::MenuBarIconState> : beamwisp::TextEnumerationHash<beamwisp::MenuBarIconState> {};
