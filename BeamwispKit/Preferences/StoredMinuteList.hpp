#pragma once

#include <string>
#include <vector>

namespace beamwisp {

class UserDefaults;

// Reads a stored list of minutes: a missing value, a value that is not a list, or a list with
// any element that is not an integer (a Boolean or a double included) reads as empty.
std::vector<long long> readStoredMinuteList(const UserDefaults& defaults, const std::string& key);

// The minute counts a stored list may keep: one minute to seven days.
bool isStorableMinuteCount(long long minutes);

}  // namespace beamwisp
