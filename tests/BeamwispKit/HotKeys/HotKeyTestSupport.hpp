#pragma once

#include "BeamwispKit/HotKeys/HotKeyModifiers.hpp"

namespace beamwisp::test {

// Short names for the modifiers, so that a shortcut in a table reads like the keys pressed.
inline constexpr HotKeyModifiers kControl = HotKeyModifiers::control;
inline constexpr HotKeyModifiers kOption = HotKeyModifiers::option;
inline constexpr HotKeyModifiers kShift = HotKeyModifiers::shift;
inline constexpr HotKeyModifiers kCommand = HotKeyModifiers::command;

}  // namespace beamwisp::test
