/*
 * Reads, cleans and reorders the preset minutes. load passes the stored list through sanitize,
 * which keeps the user's order, and uses the default list when nothing is left. moved only
 * rearranges its input, so repeats or values out of range stay in.
 */
#include "BeamwispKit/Panel/PresetList.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Preferences/StoredMinuteList.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include <algorithm>

namespace beamwisp::PresetList {

std::vector<long long> load(const UserDefaults& defaults) {
    auto minutes = sanitize(StoredMinuteList::read(defaults, BeamwispDefaults::presets));
    if (minutes.empty()) {
        const auto& fallback = AwakeDuration::defaultPresetMinutes;
        return {fallback.begin(), fallback.end()};
    }
    return minutes;
}

std::vector<long long> sanitize(std::span<const long long> minutes) {
    std::vector<long long> kept;
    for (const long long value : minutes) {
        // The limit counts kept values, not values read, so rejected entries use up no place.
        if (kept.size() == maxCount) break;
        if (!StoredMinuteList::isStorable(value) || std::find(kept.begin(), kept.end(), value) != kept.end()) continue;
        kept.push_back(value);
    }
    return kept;
}

std::vector<long long> moved(std::span<const long long> minutes, const std::set<std::size_t>& offsets,
                             std::size_t destination) {
    std::vector<long long> moving;
    std::vector<long long> rest;
    std::size_t movedBelowDestination = 0;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        if (!offsets.contains(i)) {
            rest.push_back(minutes[i]);
            continue;
        }
        moving.push_back(minutes[i]);
        if (i < destination) ++movedBelowDestination;
    }
    // destination counts positions in the original list, so entries taken from before it are
    // subtracted: moving offset 0 of 15, 30, 60, 120 to 3 inserts at 2 and gives 30, 60, 15, 120.
    // The min puts a destination past the end at the end.
    const std::size_t insertion = std::min(destination - movedBelowDestination, rest.size());
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(insertion), moving.begin(), moving.end());
    return rest;
}

}  // namespace beamwisp::PresetList
