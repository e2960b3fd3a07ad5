#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace beamwisp {

// A set of modifier keys, one bit each. The raw value is what "beamwisp.hotKeys" stores.
struct HotKeyModifiers {
    std::uint8_t rawValue = 0;

    static const HotKeyModifiers control;
    static const HotKeyModifiers option;
    static const HotKeyModifiers shift;
    static const HotKeyModifiers command;

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(HotKeyModifiers other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr bool isSubset(HotKeyModifiers of) const { return (rawValue & ~of.rawValue) == 0; }
    constexpr bool isDisjoint(HotKeyModifiers with) const { return (rawValue & with.rawValue) == 0; }
    constexpr void insert(HotKeyModifiers other) { rawValue |= other.rawValue; }
    constexpr void remove(HotKeyModifiers other) { rawValue &= static_cast<std::uint8_t>(~other.rawValue); }

    friend constexpr HotKeyModifiers operator|(HotKeyModifiers a, HotKeyModifiers b) {
        return {static_cast<std::uint8_t>(a.rawValue | b.rawValue)};
    }
    friend constexpr HotKeyModifiers operator&(HotKeyModifiers a, HotKeyModifiers b) {
        return {static_cast<std::uint8_t>(a.rawValue & b.rawValue)};
    }
    friend constexpr HotKeyModifiers operator^(HotKeyModifiers a, HotKeyModifiers b) {
        return {static_cast<std::uint8_t>(a.rawValue ^ b.rawValue)};
    }
    // Subtraction: the members of a that are not in b.
    friend constexpr HotKeyModifiers operator-(HotKeyModifiers a, HotKeyModifiers b) {
        return {static_cast<std::uint8_t>(a.rawValue & ~b.rawValue)};
    }
    friend constexpr bool operator==(HotKeyModifiers, HotKeyModifiers) = default;

    // The registration masks of the members present, or-ed: control 0x1000, option 0x0800, shift
    // 0x0200, command 0x0100; 0 for the empty set.
    std::uint32_t carbonFlags() const;
    // "⌃⌥⇧⌘" order whatever was inserted first; empty text for the empty set.
    std::string symbols() const;
};

inline constexpr HotKeyModifiers HotKeyModifiers::control{0x01};
inline constexpr HotKeyModifiers HotKeyModifiers::option{0x02};
inline constexpr HotKeyModifiers HotKeyModifiers::shift{0x04};
inline constexpr HotKeyModifiers HotKeyModifiers::command{0x08};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HotKeyModifiers> {
    std::size_t operator()(beamwisp::HotKeyModifiers modifiers) const noexcept {
        return std::hash<std::uint8_t>{}(modifiers.rawValue);
    }
};
