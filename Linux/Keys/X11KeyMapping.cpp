/*
 * Translates stored shortcuts into X11 terms by a fixed table for keys and a bit-by-bit
 * translation for modifiers. X11KeyGrabs uses both results: it looks the keysym up in the server's
 * keyboard mapping to get a keycode, and grabs that with the mask.
 */
#include "Linux/Keys/X11KeyMapping.hpp"

#include <map>

namespace beamwisp::X11KeyMapping {
namespace {

// X11's core modifier bits.
constexpr std::uint16_t shiftMask = 1 << 0;
constexpr std::uint16_t controlMask = 1 << 2;
constexpr std::uint16_t mod1Mask = 1 << 3;
// Mod1 to Mod5 take bits 3 to 7, so Mod4 is bit 6. Bit 1, Caps Lock, is no part of a shortcut
// here.
constexpr std::uint16_t mod4Mask = 1 << 6;

// The table is built on the first call and kept for the program's life, so references to it stay
// valid.
const std::map<std::uint16_t, std::uint32_t>& keysyms() {
    // Latin-1 keysyms are the characters' own codes; the others from X11's keysymdef.h.
    // clang-format off
    static const std::map<std::uint16_t, std::uint32_t> table = {
        {0, 'a'}, {11, 'b'}, {8, 'c'}, {2, 'd'}, {14, 'e'}, {3, 'f'}, {5, 'g'}, {4, 'h'}, {34, 'i'},
        {38, 'j'}, {40, 'k'}, {37, 'l'}, {46, 'm'}, {45, 'n'}, {31, 'o'}, {35, 'p'}, {12, 'q'},
        {15, 'r'}, {1, 's'}, {17, 't'}, {32, 'u'}, {9, 'v'}, {13, 'w'}, {7, 'x'}, {16, 'y'}, {6, 'z'},
        {29, '0'}, {18, '1'}, {19, '2'}, {20, '3'}, {21, '4'}, {23, '5'}, {22, '6'}, {26, '7'},
        {28, '8'}, {25, '9'},
        {49, ' '}, {27, '-'}, {24, '='}, {33, '['}, {30, ']'}, {41, ';'}, {39, '\''}, {43, ','},
        {47, '.'}, {44, '/'}, {42, '\\'}, {50, '`'},
        {36, 0xff0d},   // Return
        {48, 0xff09},   // Tab
        {51, 0xff08},   // BackSpace
        {117, 0xffff},  // Delete
        {53, 0xff1b},   // Escape
        {123, 0xff51}, {126, 0xff52}, {124, 0xff53}, {125, 0xff54},  // Left, Up, Right, Down
        {122, 0xffbe}, {120, 0xffbf}, {99, 0xffc0}, {118, 0xffc1}, {96, 0xffc2}, {97, 0xffc3},
        {98, 0xffc4}, {100, 0xffc5}, {101, 0xffc6}, {109, 0xffc7}, {103, 0xffc8}, {111, 0xffc9},  // F1…F12
    };
    // clang-format on
    return table;
}

}  // namespace

// Key code 0 is a real key ('a'), so a missing entry is told by an empty result and not by a zero.
std::optional<std::uint32_t> keysym(std::uint16_t keyCode) {
    const auto found = keysyms().find(keyCode);
    if (found == keysyms().end()) return std::nullopt;
    return found->second;
}

// Each modifier adds its own bit: command with shift gives 64 + 1 = 65, and no modifiers give 0.
std::uint16_t modifierMask(HotKeyModifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers.contains(HotKeyModifiers::control)) mask |= controlMask;
    if (modifiers.contains(HotKeyModifiers::option)) mask |= mod1Mask;
    if (modifiers.contains(HotKeyModifiers::shift)) mask |= shiftMask;
    if (modifiers.contains(HotKeyModifiers::command)) mask |= mod4Mask;
    return mask;
}

}  // namespace beamwisp::X11KeyMapping
