/*
 * Turns the stored preferences into one typed snapshot in a single pass. Text choices count only
 * when they match one exact spelling, and the battery floor and screen saver values are handed to
 * policy types instead of being used raw. Closed-lid mode is read first because it adjusts the
 * safety settings and has no field of its own in the result.
 */
#include "Beamwisp/Services/KeepAwakeModel/LiveSettings.hpp"

#include "BeamwispKit/Panel/PresetList.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {
namespace {

// A missing key gives an empty optional, which equals no text, so the caller's other choice
// applies.
bool storedTextIs(const UserDefaults& defaults, const char* key, std::string_view text) {
    return defaults.string(key) == text;
}

// Missing text and text that the parser rejects end in the same value, so a damaged entry never
// stops the load.
AwakeDuration storedDuration(const UserDefaults& defaults) {
    const auto text = defaults.string(BeamwispDefaults::defaultDuration);
    if (!text) return AwakeDuration::indefinitely();
    return AwakeDuration::fromStorageString(*text).value_or(AwakeDuration::indefinitely());
}

}  // namespace

LiveSettings LiveSettings::load(const UserDefaults& defaults) {
    namespace Keys = BeamwispDefaults;
    const bool closedLid = defaults.boolValue(Keys::closedLidEnabled);
    // These are the user's own choices. The closed-lid limits are applied to them further down, in
    // the snapshot alone, so the stored switches stay as they were.
    const SafetySettings chosen(defaults.boolValue(Keys::batteryFloorEnabled), defaults.integer(Keys::batteryFloor),
                                defaults.boolValue(Keys::heatLimit), defaults.boolValue(Keys::stopOnBattery));
    return LiveSettings{
        .leftClick =
            storedTextIs(defaults, Keys::leftClick, "toggle") ? LeftClickAction::toggle : LeftClickAction::openPanel,
        .defaultDuration = storedDuration(defaults),
        .presets = PresetList::load(defaults),
        .showCountdown = defaults.boolValue(Keys::showCountdown),
        .countdownStyle = storedTextIs(defaults, Keys::countdownStyle, "endTime") ? CountdownStyle::endTime
                                                                                  : CountdownStyle::remaining,
        .keepDisplayOn = defaults.boolValue(Keys::keepDisplayOn),
        .screenSaver =
            ScreenSaverPolicy(defaults.boolValue(Keys::screenSaverEnabled), defaults.integer(Keys::screenSaverMinutes)),
        .endOnLock = defaults.boolValue(Keys::endOnLock),
        .safety = chosen.forcingClosedLidLimits(closedLid),
        .startOnLaunch = defaults.boolValue(Keys::startOnLaunch),
        .resumeAfterRelaunch = defaults.boolValue(Keys::resumeAfterRelaunch),
        .hotKeys = HotKeyMap::fromStoredString(defaults.string(Keys::hotKeys)),
    };
}

}  // namespace beamwisp
