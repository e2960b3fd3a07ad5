#pragma once

#include "BeamwispKit/Alerts/EndAction.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"
#include "Foundation/PropertyList.hpp"

// The user-defaults keys of the session alerts and of what happens when a session ends, with
// their registered defaults.
namespace beamwisp::AlertDefaults {

inline constexpr char endingSoon[] = "beamwisp.notify.endingSoon";        // Boolean
inline constexpr char reminder[] = "beamwisp.notify.reminder";            // Boolean
inline constexpr char reminderHours[] = "beamwisp.notify.reminderHours";  // integer, hours; read clamped to 1...24
inline constexpr char safety[] = "beamwisp.notify.safety";                // Boolean
inline constexpr char endAction[] = "beamwisp.end.action";                // text: EndAction raw value
inline constexpr char endHook[] = "beamwisp.end.hook";                    // text: EndHook raw value
inline constexpr char endShortcut[] = "beamwisp.end.shortcut";            // text: a shortcut's name
inline constexpr char endCommand[] = "beamwisp.end.command";              // text: a shell command

inline constexpr bool endingSoonDefault = true;
inline constexpr bool reminderDefault = false;
inline constexpr int reminderHoursDefault = 4;
inline constexpr bool safetyDefault = true;
inline constexpr EndAction::Case endActionDefault = EndAction::none;
inline constexpr EndHook::Case endHookDefault = EndHook::none;

// All eight keys with their defaults (the shortcut and the command default to "").
PropertyListValue::Dictionary registration();

}  // namespace beamwisp::AlertDefaults
