/*
 * Builds fallback values for the user-defaults keys and only returns them; neither function
 * touches the defaults store.
 */
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

namespace beamwisp::BeamwispDefaults {

PropertyListValue::Dictionary registration() {
    PropertyListValue::Array presetMinutes;
    // Stored as integers, since StoredMinuteList::read gives an empty list when even one element
    // is of another type.
    for (const long long minutes : AwakeDuration::defaultPresetMinutes) presetMinutes.emplace_back(minutes);
    return {
        {leftClick, std::string(LeftClickAction(LeftClickAction::openPanel).rawValue())},
        {defaultDuration, AwakeDuration::indefinitely().storageString().value_or("indefinitely")},
        {presets, std::move(presetMinutes)},
        {showCountdown, false},
        {countdownStyle, std::string(CountdownStyle(CountdownStyle::remaining).rawValue())},
        {keepDisplayOn, true},
        {screenSaverEnabled, false},
        {screenSaverMinutes, 10},
        {endOnLock, false},
        {batteryFloorEnabled, true},
        {batteryFloor, 20},
        {heatLimit, true},
        {stopOnBattery, false},
        {startOnLaunch, false},
        {resumeAfterRelaunch, true},
        {hotKeys, HotKeyMap().storedString()},
        {rightClickTipShown, false},
    };
}

PropertyListValue::Dictionary automationRegistration() { return {{automaticRules, true}}; }

}  // namespace beamwisp::BeamwispDefaults
