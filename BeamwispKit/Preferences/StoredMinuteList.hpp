#pragma once

#include <string>
#include <vector>

namespace beamwisp {
class UserDefaults;
}

// A list of minute counts kept in the user defaults, such as the presets and the stop-in buttons.
namespace beamwisp::StoredMinuteList {

// The stored list: a missing value, a value that is not a list, or a list with any element that
// is not an integer (a Boolean or a double included) reads as empty.
std::vector<long long> read(const UserDefaults& defaults, const std::string& key);

// The minute counts a stored list may keep: one minute to seven days.
bool isStorable(long long minutes);

}  // namespace beamwisp::StoredMinuteList
