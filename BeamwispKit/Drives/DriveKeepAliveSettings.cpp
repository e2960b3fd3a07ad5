/*
 * Turns stored preferences into settings that are usable whatever was stored, and answers whether
 * keep-alive applies right now. Each reader replaces a missing or unusable value with a default
 * before the constructor runs. The constructor then clamps the interval, so settings built
 * directly also start within range.
 */
#include "BeamwispKit/Drives/DriveKeepAliveSettings.hpp"

#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Preferences/StoredWholeNumber.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

long long readInterval(const UserDefaults& defaults) {
    const auto stored = defaults.object(DriveKeepAliveDefaults::interval);
    const auto minutes = stored ? wholeNumber(*stored) : std::nullopt;
    // The low check has to happen here: left to the constructor's clamp, a stored 0 would become 1
    // minute instead of the default 4. A stored 45 passes it and is cut to 30 below.
    if (!minutes || *minutes < DriveKeepAliveSettings::intervalRange.lowerBound) {
        return DriveKeepAliveSettings::defaultInterval;
    }
    return std::min(*minutes, DriveKeepAliveSettings::intervalRange.upperBound);
}

// Any text but the exact raw values, "Always" included, is the default.
DriveKeepAliveMode readMode(const UserDefaults& defaults) {
    const auto text = defaults.string(DriveKeepAliveDefaults::mode);
    const auto mode = text ? DriveKeepAliveMode::fromRawValue(*text) : std::nullopt;
    return mode.value_or(DriveKeepAliveMode::whileAwake);
}

}  // namespace

DriveKeepAliveSettings::DriveKeepAliveSettings(bool enabled, DriveKeepAliveMode mode, long long intervalMinutes,
                                               std::vector<KeptVolume> volumes)
    : enabled(enabled),
      mode(mode),
      intervalMinutes(clampInterval(intervalMinutes)),
      volumes(std::move(volumes)) {}

DriveKeepAliveSettings DriveKeepAliveSettings::read(const UserDefaults& defaults) {
    return DriveKeepAliveSettings(defaults.boolValue(DriveKeepAliveDefaults::enabled), readMode(defaults),
                                  readInterval(defaults),
                                  KeptVolume::decode(defaults.data(DriveKeepAliveDefaults::volumes)));
}

bool DriveKeepAliveSettings::isActive(bool isAwake) const {
    // An empty list counts as inactive, so once nextDeadline is past this test its loop runs at
    // least once and it returns a date.
    return enabled && !volumes.empty() && (mode == DriveKeepAliveMode::always || isAwake);
}

}  // namespace beamwisp
