#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <vector>

namespace beamwisp {
class UserDefaults;
}

// The preset durations in minutes: the user's order, without repeats, at most eight.
namespace beamwisp::PresetList {

inline constexpr std::size_t maxCount = 8;

// The stored presets, sanitized; the registered default list when that leaves nothing.
std::vector<long long> load(const UserDefaults& defaults);
// Walks from the front, skipping values outside 1...10080 and repeats, until eight are kept.
std::vector<long long> sanitize(std::span<const long long> minutes);
// Moves the entries at `offsets` together to `destination`, as a list editor's drag and drop
// reports it: they land before the entry that was at `destination`. Offsets outside the list
// are ignored. The result is not sanitized.
std::vector<long long> moved(std::span<const long long> minutes, const std::set<std::size_t>& offsets,
                             std::size_t destination);

}  // namespace beamwisp::PresetList
