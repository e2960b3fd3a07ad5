#pragma once

#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/Safety/SafetySettings.hpp"
#include "BeamwispKit/Safety/ScreenSaverPolicy.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include <vector>

namespace beamwisp {

class UserDefaults;

// The keep-awake model's typed copy of the user's preferences, read in one piece so that every
// decision of a refresh reads one consistent value. Compared over all twelve fields.
struct LiveSettings {
    LeftClickAction leftClick;       // toggle only for the exact text "toggle"
    AwakeDuration defaultDuration;   // indefinitely when missing or unreadable
    std::vector<long long> presets;  // minutes, as PresetList loads them
    bool showCountdown;
    CountdownStyle countdownStyle;  // endTime only for the exact text "endTime"
    bool keepDisplayOn;
    ScreenSaverPolicy screenSaver;  // minutes within 1...120
    bool endOnLock;
    SafetySettings safety;  // floor within 5...50; closed-lid mode turns the floor and heat limit on
    bool startOnLaunch;
    bool resumeAfterRelaunch;
    HotKeyMap hotKeys;

    // Reads the stored values over the registered defaults; a Boolean or integer that is missing
    // reads as false or 0 before any clamping.
    static LiveSettings load(const UserDefaults& defaults);

    friend bool operator==(const LiveSettings&, const LiveSettings&) = default;
};

}  // namespace beamwisp
