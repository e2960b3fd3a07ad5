#pragma once

#include "BeamwispKit/HotKeys/HotKeySpec.hpp"

#include <cstdint>
#include <optional>
#include <string>

// How a key combination is shown on Linux: the modifiers by name in the order Ctrl, Alt, Shift,
// Super, then the key, joined by "+" ("Ctrl+Alt+Super+A"). The stored form and the core's symbol
// form are untouched.
namespace beamwisp::HotKeyText {

std::string display(const HotKeySpec& spec);

// The stored key code and modifiers of a key press as Qt reports it (Qt::Key and
// Qt::KeyboardModifiers values), on a US layout: shifted punctuation counts as its unshifted key.
// Absent for a key no shortcut can use.
std::optional<std::uint16_t> keyCode(int qtKey);
HotKeyModifiers modifiers(int qtModifiers);

}  // namespace beamwisp::HotKeyText
