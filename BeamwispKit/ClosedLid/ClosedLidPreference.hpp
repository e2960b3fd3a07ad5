#pragma once

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

#include <string>
#include <string_view>

namespace beamwisp {

class UserDefaults;

// The stored closed-lid switch, and the message shown when setting the helper up or taking it
// down fails.
namespace ClosedLidPreference {

// A Boolean without a registered default: absent reads as off.
inline constexpr const char* key = BeamwispDefaults::closedLidEnabled;

bool isEnabled(const UserDefaults& defaults);
void setEnabled(bool enabled, UserDefaults& defaults);

// "Couldn't install the helper: <detail>." or "Couldn't remove the helper: <detail>.", with the
// detail trimmed of white space and then of full stops at both ends; without ": " and the detail
// when nothing is left of it. Always exactly one final full stop.
std::string serviceErrorMessage(bool installing, std::string_view detail);

}  // namespace ClosedLidPreference

}  // namespace beamwisp
