#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct EndActionCases {
    enum Case : std::uint8_t { none, displayOff, screenSaver, lockScreen, sleep };
    static constexpr TitledCase<Case> table[] = {
        {none, "none", "Do Nothing"},
        {displayOff, "displayOff", "Turn Off the Display"},
        {screenSaver, "screenSaver", "Start the Screen Saver"},
        {lockScreen, "lockScreen", "Lock the Screen"},
        {sleep, "sleep", "Sleep the Computer"},
    };
};

// What happens to the machine when a session ends; stored by raw text under "beamwisp.end.action".
class EndAction : public TextEnumeration<EndAction, EndActionCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EndAction> : beamwisp::TextEnumerationHash<beamwisp::EndAction> {};
