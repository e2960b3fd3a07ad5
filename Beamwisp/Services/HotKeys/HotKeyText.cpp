/*
 * Translates key combinations in two directions: display turns a stored combination into text,
 * while keyCode and modifiers turn Qt's values for a key press into the stored form. Stored key
 * codes have their own numbering, unrelated to Qt's, so both directions go through lookup tables.
 * The tables are built on first use and never change afterwards.
 */
#include "Beamwisp/Services/HotKeys/HotKeyText.hpp"

#include <Qt>

#include <map>

namespace beamwisp::HotKeyText {
namespace {

// Keys whose core name is a symbol of another platform's keyboard.
const std::map<std::uint16_t, std::string>& linuxKeyNames() {
    static const std::map<std::uint16_t, std::string> names = {
        {36, "Return"}, {48, "Tab"}, {51, "Backspace"}, {123, "Left"}, {124, "Right"}, {125, "Down"}, {126, "Up"},
    };
    return names;
}

// Several Qt keys may share a code: the 1 key arrives as Key_1, or as Key_Exclam with Shift held,
// and both give 18. The keypad's Key_Enter likewise counts as Return, 36.
const std::map<int, std::uint16_t>& qtKeys() {
    // clang-format off
    static const std::map<int, std::uint16_t> table = {
        {Qt::Key_A, 0}, {Qt::Key_B, 11}, {Qt::Key_C, 8}, {Qt::Key_D, 2}, {Qt::Key_E, 14}, {Qt::Key_F, 3},
        {Qt::Key_G, 5}, {Qt::Key_H, 4}, {Qt::Key_I, 34}, {Qt::Key_J, 38}, {Qt::Key_K, 40}, {Qt::Key_L, 37},
        {Qt::Key_M, 46}, {Qt::Key_N, 45}, {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_Q, 12}, {Qt::Key_R, 15},
        {Qt::Key_S, 1}, {Qt::Key_T, 17}, {Qt::Key_U, 32}, {Qt::Key_V, 9}, {Qt::Key_W, 13}, {Qt::Key_X, 7},
        {Qt::Key_Y, 16}, {Qt::Key_Z, 6},
        {Qt::Key_0, 29}, {Qt::Key_1, 18}, {Qt::Key_2, 19}, {Qt::Key_3, 20}, {Qt::Key_4, 21},
        {Qt::Key_5, 23}, {Qt::Key_6, 22}, {Qt::Key_7, 26}, {Qt::Key_8, 28}, {Qt::Key_9, 25},
        // Shifted digits and punctuation of a US keyboard, as Qt names them with Shift held.
        {Qt::Key_ParenRight, 29}, {Qt::Key_Exclam, 18}, {Qt::Key_At, 19}, {Qt::Key_NumberSign, 20},
        {Qt::Key_Dollar, 21}, {Qt::Key_Percent, 23}, {Qt::Key_AsciiCircum, 22}, {Qt::Key_Ampersand, 26},
        {Qt::Key_Asterisk, 28}, {Qt::Key_ParenLeft, 25},
        {Qt::Key_Minus, 27}, {Qt::Key_Underscore, 27}, {Qt::Key_Equal, 24}, {Qt::Key_Plus, 24},
        {Qt::Key_BracketLeft, 33}, {Qt::Key_BraceLeft, 33}, {Qt::Key_BracketRight, 30}, {Qt::Key_BraceRight, 30},
        {Qt::Key_Semicolon, 41}, {Qt::Key_Colon, 41}, {Qt::Key_Apostrophe, 39}, {Qt::Key_QuoteDbl, 39},
        {Qt::Key_Comma, 43}, {Qt::Key_Less, 43}, {Qt::Key_Period, 47}, {Qt::Key_Greater, 47},
        {Qt::Key_Slash, 44}, {Qt::Key_Question, 44}, {Qt::Key_Backslash, 42}, {Qt::Key_Bar, 42},
        {Qt::Key_QuoteLeft, 50}, {Qt::Key_AsciiTilde, 50},
        {Qt::Key_Space, 49}, {Qt::Key_Return, 36}, {Qt::Key_Enter, 36}, {Qt::Key_Tab, 48}, {Qt::Key_Backtab, 48},
        {Qt::Key_Backspace, 51}, {Qt::Key_Delete, 117}, {Qt::Key_Escape, 53},
        {Qt::Key_Left, 123}, {Qt::Key_Right, 124}, {Qt::Key_Down, 125}, {Qt::Key_Up, 126},
        {Qt::Key_F1, 122}, {Qt::Key_F2, 120}, {Qt::Key_F3, 99}, {Qt::Key_F4, 118}, {Qt::Key_F5, 96},
        {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F8, 100}, {Qt::Key_F9, 101}, {Qt::Key_F10, 109},
        {Qt::Key_F11, 103}, {Qt::Key_F12, 111},
    };
    // clang-format on
    return table;
}

}  // namespace

// Control and shift with key code 123 give "Ctrl+Shift+Left": the modifiers are added in a fixed
// order, whatever order they were pressed in, and the key comes last.
std::string display(const HotKeySpec& spec) {
    std::string text;
    const auto add = [&text](std::string_view part) {
        // The separator goes in only once there is text, so a key without modifiers has no leading
        // plus.
        if (!text.empty()) text += '+';
        text += part;
    };
    if (spec.modifiers.contains(HotKeyModifiers::control)) add("Ctrl");
    if (spec.modifiers.contains(HotKeyModifiers::option)) add("Alt");
    if (spec.modifiers.contains(HotKeyModifiers::shift)) add("Shift");
    if (spec.modifiers.contains(HotKeyModifiers::command)) add("Super");
    // This table is asked before the core's names, so its words win over the core's symbols for
    // the same code.
    const auto named = linuxKeyNames().find(spec.keyCode);
    if (named != linuxKeyNames().end()) {
        add(named->second);
    } else {
        const auto core = HotKeySpec::keyNames().find(spec.keyCode);
        // A code in neither table still gives readable text, such as "Super+?".
        add(core != HotKeySpec::keyNames().end() ? core->second : "?");
    }
    return text;
}

std::optional<std::uint16_t> keyCode(int qtKey) {
    const auto found = qtKeys().find(qtKey);
    // Absence needs its own value, since 0 is a valid code: the A key.
    if (found == qtKeys().end()) return std::nullopt;
    return found->second;
}

// Other bits, such as Qt::KeypadModifier, are dropped, so they cannot make two equal combinations
// differ.
HotKeyModifiers modifiers(int qtModifiers) {
    HotKeyModifiers result;
    if (qtModifiers & Qt::ControlModifier) result.insert(HotKeyModifiers::control);
    if (qtModifiers & Qt::AltModifier) result.insert(HotKeyModifiers::option);
    if (qtModifiers & Qt::ShiftModifier) result.insert(HotKeyModifiers::shift);
    // On Linux, Qt reports the Super key as Meta.
    if (qtModifiers & Qt::MetaModifier) result.insert(HotKeyModifiers::command);
    return result;
}

}  // namespace beamwisp::HotKeyText
