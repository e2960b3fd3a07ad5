#pragma once

#include "Foundation/PropertyList.hpp"

// The general user-defaults keys. Each key's comment names what it stores; the registered
// default, where there is one, comes from registration().
namespace beamwisp::BeamwispDefaults {

// Registered keys, in the order of registration().
inline constexpr char leftClick[] = "beamwisp.leftClick";                     // text: LeftClickAction raw value
inline constexpr char defaultDuration[] = "beamwisp.defaultDuration";         // text: AwakeDuration storage string
inline constexpr char presets[] = "beamwisp.presets";                         // integers, minutes; see PresetList
inline constexpr char showCountdown[] = "beamwisp.showCountdown";             // Boolean
inline constexpr char countdownStyle[] = "beamwisp.countdownStyle";           // text: CountdownStyle raw value
inline constexpr char keepDisplayOn[] = "beamwisp.keepDisplayOn";             // Boolean
inline constexpr char screenSaverEnabled[] = "beamwisp.screenSaver.enabled";  // Boolean
inline constexpr char screenSaverMinutes[] = "beamwisp.screenSaver.minutes";  // integer; read clamped to 1...120
inline constexpr char endOnLock[] = "beamwisp.endOnLock";                     // Boolean
inline constexpr char batteryFloorEnabled[] = "beamwisp.safety.batteryFloorEnabled";  // Boolean
inline constexpr char batteryFloor[] = "beamwisp.safety.batteryFloor";    // integer percent; read clamped to 5...50
inline constexpr char heatLimit[] = "beamwisp.safety.heatLimit";          // Boolean
inline constexpr char stopOnBattery[] = "beamwisp.safety.stopOnBattery";  // Boolean
inline constexpr char startOnLaunch[] = "beamwisp.startOnLaunch";         // Boolean
inline constexpr char resumeAfterRelaunch[] = "beamwisp.resumeAfterRelaunch";  // Boolean
inline constexpr char hotKeys[] = "beamwisp.hotKeys";                          // text: HotKeyMap stored string
inline constexpr char rightClickTipShown[] = "beamwisp.rightClickTipShown";    // Boolean

// Keys without a registered default here.
inline constexpr char automation[] = "beamwisp.automation";               // data: automation configuration JSON
inline constexpr char automaticRules[] = "beamwisp.automaticRules";       // Boolean; registered by PanelDefaults
                                                                          // and automationRegistration()
inline constexpr char closedLidEnabled[] = "beamwisp.closedLid.enabled";  // Boolean; absent reads as false
inline constexpr char savedSession[] = "beamwisp.savedSession";           // data: PersistedSession JSON
inline constexpr char scheduledRuns[] = "beamwisp.scheduledRuns";         // data: ScheduledRunList JSON
inline constexpr char eventHooks[] = "beamwisp.eventHooks";               // data: EventHookSettings JSON
inline constexpr char automaticSuspendedUntil[] =
    "beamwisp.automaticSuspendedUntil";  // date; absent when not suspended

// The seventeen registered keys, leftClick to rightClickTipShown, with their defaults.
PropertyListValue::Dictionary registration();
// automaticRules → true, registered again by the automation centre when it starts.
PropertyListValue::Dictionary automationRegistration();

}  // namespace beamwisp::BeamwispDefaults
