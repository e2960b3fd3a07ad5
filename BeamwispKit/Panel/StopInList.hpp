#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {
class UserDefaults;
}

// The panel's stop-in buttons: minutes kept ascending, without repeats, at most four.
namespace beamwisp::StopInList {

inline constexpr std::array<long long, 3> defaultMinutes = {15, 30, 60};
inline constexpr std::size_t maxCount = 4;
// Steps of the extend buttons shown for a running session.
inline constexpr std::array<long long, 2> extendMinutes = {15, 60};

// The stored list, sanitized; defaultMinutes when that leaves nothing. Writes nothing.
std::vector<long long> load(const UserDefaults& defaults);
// Keeps 1...10080, drops repeats, sorts ascending and keeps the smallest four.
std::vector<long long> sanitize(std::span<const long long> minutes);
// Reads "15m; 1h, 2h 30m": pieces split at "," and ";", each read as a typed duration. Absent
// when a piece does not read or nothing survives sanitizing.
std::optional<std::vector<long long>> parse(std::string_view text);
// "15m, 1h, 1h 30m, 24h"; parse reads it back.
std::string format(std::span<const long long> minutes);

}  // namespace beamwisp::StopInList
