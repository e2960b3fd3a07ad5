/*
 * Reads, checks, writes and shows a single shortcut. The table of key names decides which key
 * codes can be bound: isValid looks the code up there, and display takes the key's text from it.
 * Stored text goes through number parsing and then isValid, so reading yields only valid specs,
 * while storedString writes whatever the spec holds. A valid spec can still clash with a common
 * shortcut, which knownConflict answers separately.
 */
#include "BeamwispKit/HotKeys/HotKeySpec.hpp"

#include "BeamwispKit/Support/Splitting.hpp"

#include "Foundation/Numbers.hpp"

#include <limits>

namespace beamwisp {
namespace {

std::optional<std::string> keyName(std::uint16_t keyCode) {
    const auto& names = HotKeySpec::keyNames();
    const auto found = names.find(keyCode);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

template <typename Unsigned>
std::optional<Unsigned> parseUnsigned(std::string_view text) {
    const auto value = parseInt64(text);
    // The number is checked at 64 bits before it is narrowed, so one that is too large is refused
    // instead of wrapping: 256 for an 8-bit type gives nothing, not 0.
    if (!value || *value < 0 || *value > std::numeric_limits<Unsigned>::max()) return std::nullopt;
    return static_cast<Unsigned>(*value);
}

bool isAnyOf(std::uint16_t keyCode, std::initializer_list<std::uint16_t> codes) {
    for (const auto code : codes) {
        if (code == keyCode) return true;
    }
    return false;
}

}  // namespace

// Built once, on first use, and shared by later calls. The codes do not follow the alphabet: A is
// 0, but B is 11.
const std::map<std::uint16_t, std::string>& HotKeySpec::keyNames() {
    // clang-format off
    static const std::map<std::uint16_t, std::string> names = {
        {0, "A"}, {11, "B"}, {8, "C"}, {2, "D"}, {14, "E"}, {3, "F"}, {5, "G"}, {4, "H"}, {34, "I"},
        {38, "J"}, {40, "K"}, {37, "L"}, {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"}, {12, "Q"},
        {15, "R"}, {1, "S"}, {17, "T"}, {32, "U"}, {9, "V"}, {13, "W"}, {7, "X"}, {16, "Y"}, {6, "Z"},
        {29, "0"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"}, {22, "6"}, {26, "7"},
        {28, "8"}, {25, "9"},
        {49, "Space"}, {36, "\u21A9"}, {48, "\u21E5"}, {51, "\u232B"},
        {123, "\u2190"}, {124, "\u2192"}, {125, "\u2193"}, {126, "\u2191"},
        {27, "-"}, {24, "="}, {33, "["}, {30, "]"}, {41, ";"}, {39, "'"}, {43, ","}, {47, "."},
        {44, "/"}, {42, "\\"}, {50, "`"},
        {122, "F1"}, {120, "F2"}, {99, "F3"}, {118, "F4"}, {96, "F5"}, {97, "F6"}, {98, "F7"},
        {100, "F8"}, {101, "F9"}, {109, "F10"}, {103, "F11"}, {111, "F12"},
    };
    // clang-format on
    return names;
}

std::optional<HotKeySpec> HotKeySpec::fromStoredString(std::string_view text) {
    const auto pieces = splitOmittingEmpty(text, ":");
    if (pieces.size() != 2) return std::nullopt;
    const auto modifiers = parseUnsigned<std::uint8_t>(pieces[0]);
    const auto keyCode = parseUnsigned<std::uint16_t>(pieces[1]);
    if (!modifiers || !keyCode) return std::nullopt;
    // For "11:0" the raw value 11 is control 1, option 2 and command 8, and key code 0 is A.
    const HotKeySpec spec{*keyCode, HotKeyModifiers{*modifiers}};
    if (!spec.isValid()) return std::nullopt;
    return spec;
}

std::string HotKeySpec::storedString() const {
    // The 8-bit raw value is promoted to int here, so 11 is written as digits and not as a
    // character.
    return std::to_string(modifiers.rawValue) + ":" + std::to_string(keyCode);
}

bool HotKeySpec::isValid() const {
    // Shift is left out of this mask of 1 + 2 + 8 = 11: its bit, 4, shares nothing with it.
    const auto required = HotKeyModifiers::control | HotKeyModifiers::option | HotKeyModifiers::command;
    return !modifiers.isDisjoint(required) && keyName(keyCode).has_value();
}

std::string HotKeySpec::display() const { return modifiers.symbols() + keyName(keyCode).value_or("?"); }

std::optional<std::string> HotKeySpec::knownConflict() const {
    using M = HotKeyModifiers;
    // Modifiers are compared exactly, here and below: control with Space clashes, control and
    // shift with Space does not.
    if (modifiers == M::control && keyCode == 49) return display() + " switches input sources.";
    // Command alone is the same display: "⌘" then the key's name or "?".
    if (modifiers == M::command) return display() + " is used by most apps.";
    if (modifiers == (M::control | M::command) && keyCode == 12) return display() + " locks the screen.";
    // In keyNames these codes are the digit keys 3, 4 and 5.
    if (modifiers == (M::shift | M::command) && isAnyOf(keyCode, {20, 21, 23})) {
        return display() + " is a system screenshot shortcut.";
    }
    return std::nullopt;
}

}  // namespace beamwisp
