#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct EndHookCases {
    enum Case : std::uint8_t { none, shortcut, shell };
    static constexpr TitledCase<Case> table[] = {
        {none, "none", "Nothing Else"},
        {shortcut, "shortcut", "Run a Shortcut"},
        {shell, "shell", "Run a Shell Command"},
    };
};

// Which user command runs when a session ends (also the kind of an event hook); stored by raw
// text under "beamwisp.end.hook".
class EndHook : public TextEnumeration<EndHook, EndHookCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EndHook> : beamwisp::TextEnumerationHash<beamwisp::EndHook> {};
