#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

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

    // What a picker says beside a stored shortcut, which stays shown and kept but never runs.
    static constexpr const char* shortcutsUnavailable =
        "Shortcuts aren't available on this system, so this one doesn't run.";

    // The kinds a picker offers, in order, for the stored kind: a shortcut only while one is
    // stored. The system runs no shortcuts, so none is chosen anew, but a stored one stays shown
    // and kept.
    static std::vector<EndHook> offered(std::string_view storedRawValue) {
        const bool storedShortcut = storedRawValue == EndHook(shortcut).rawValue();
        std::vector<EndHook> kinds;
        for (const EndHook kind : allCases())
            if (kind != shortcut || storedShortcut) kinds.push_back(kind);
        return kinds;
    }
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EndHook> : beamwisp::TextEnumerationHash<beamwisp::EndHook> {};
