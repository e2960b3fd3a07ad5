#pragma once

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {
class UserDefaults;
}

// Resetting every preference of ours: all keys under the prefix except the preserved three.
namespace beamwisp::SettingsReset {

// With its dot: "beamwispX" is not ours.
inline constexpr std::string_view prefix = "beamwisp.";
// Kept by a reset; "beamwisp.onboarding.shown" (Boolean) says that onboarding has been shown.
inline constexpr std::array<std::string_view, 3> preserved = {
    BeamwispDefaults::savedSession,
    BeamwispDefaults::rightClickTipShown,
    "beamwisp.onboarding.shown",
};

// The keys under the prefix that are not preserved, sorted by byte order.
std::vector<std::string> keysToRemove(std::span<const std::string> keys);
// Removes keysToRemove of the whole dictionary representation, registered keys included, so
// each removed key reads as its registered default again.
void reset(UserDefaults& defaults);

}  // namespace beamwisp::SettingsReset
