#pragma once

#include "BeamwispKit/HotKeys/HotKeyModifiers.hpp"

#include <cstdint>
#include <optional>

// The stored shortcuts name keys by their US ANSI virtual key codes and modifiers by the core's
// bits. These map them to what an X server grabs: a keysym (turned into the local keyboard's
// keycode by the server's mapping) and a modifier mask.
namespace beamwisp::X11KeyMapping {

// The keysym of a bindable key code (the letters' lower-case keysyms, "XK_BackSpace" for 51, …);
// absent for a code without one.
std::optional<std::uint32_t> keysym(std::uint16_t keyCode);

// Control is Control, option Mod1 (Alt), shift Shift, command Mod4 (Super).
std::uint16_t modifierMask(HotKeyModifiers modifiers);

}  // namespace beamwisp::X11KeyMapping
