#pragma once

#include "BeamwispKit/HotKeys/HotKeyModifiers.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// One global shortcut: a virtual key code of the US ANSI layout (A is 0, Space 49) and its
// modifiers. Both are kept in the stored form; the application maps them to the keys of the
// local keyboard.
struct HotKeySpec {
    std::uint16_t keyCode = 0;
    HotKeyModifiers modifiers;

    // Control, option and command on A: "⌃⌥⌘A", stored as "11:0".
    static const HotKeySpec suggestedToggle;

    // The 67 keys that can be bound, by key code, with the name shown for each.
    static const std::map<std::uint16_t, std::string>& keyNames();

    // "<modifiers raw value>:<key code>"; empty pieces are dropped when read, so "11::0" reads.
    static std::optional<HotKeySpec> fromStoredString(std::string_view text);
    std::string storedString() const;

    // At least one of control, option and command (shift alone is not enough), and a named key.
    bool isValid() const;
    // Modifier symbols then the key's name, "?" for a key without a name.
    std::string display() const;
    // The sentence naming a clash with a shortcut the system or most apps already use.
    std::optional<std::string> knownConflict() const;

    friend bool operator==(const HotKeySpec&, const HotKeySpec&) = default;
};

inline constexpr HotKeySpec HotKeySpec::suggestedToggle{0, HotKeyModifiers::control | HotKeyModifiers::option |
                                                               HotKeyModifiers::command};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HotKeySpec> {
    std::size_t operator()(const beamwisp::HotKeySpec& spec) const noexcept {
        return std::hash<std::uint32_t>{}(std::uint32_t{spec.keyCode} << 8 | spec.modifiers.rawValue);
    }
};
