#pragma once

#include <optional>
#include <string_view>

// Moving between the settings tabs with the keyboard.
namespace beamwisp::SettingsTabNavigation {

// `from` + `by`, held within the tabs (no wrap-around); 0 when there are no tabs.
long long step(long long from, long long by, long long count);

// The tab a digit key selects: digits 1 to 9 of any script (by their Unicode numeric value) pick
// the first to ninth tab, if there are that many. Absent for 0, for anything that is no single
// whole-number character, and past the last tab.
std::optional<long long> index(std::string_view forDigit, long long count);

}  // namespace beamwisp::SettingsTabNavigation
