/*
 * Works out by set arithmetic on volume ids which touch files should go. Both functions start from
 * the ids the settings keep, and matching by id alone means a volume whose name or path changed
 * still counts as kept.
 */
#include "BeamwispKit/Drives/DriveKeepAliveCleanup.hpp"

#include <set>
#include <string>

namespace beamwisp::DriveKeepAliveCleanup {
namespace {

std::set<std::string> keptIDs(const DriveKeepAliveSettings& settings) {
    std::set<std::string> ids;
    // Disabled settings keep no id, so volumesToClean then returns every old volume.
    if (!settings.enabled) return ids;
    for (const KeptVolume& volume : settings.volumes) ids.insert(volume.id);
    return ids;
}

}  // namespace

std::vector<KeptVolume> volumesToClean(const DriveKeepAliveSettings& old, const DriveKeepAliveSettings& updated) {
    const std::set<std::string> kept = keptIDs(updated);
    std::vector<KeptVolume> result;
    for (const KeptVolume& volume : old.volumes) {
        if (!kept.contains(volume.id)) result.push_back(volume);
    }
    return result;
}

std::vector<KeptVolume> pending(const std::vector<KeptVolume>& current, const std::vector<KeptVolume>& adding,
                                const DriveKeepAliveSettings& settings) {
    std::set<std::string> skipped = keptIDs(settings);
    std::vector<KeptVolume> result;
    // The current list goes first, so its record wins over an added one: keeping A, {A, B} plus
    // {B, C} gives B from current, then C.
    for (const auto* list : {&current, &adding}) {
        for (const KeptVolume& volume : *list) {
            // insert fails for a kept id and for an id taken earlier in the walk.
            if (skipped.insert(volume.id).second) result.push_back(volume);
        }
    }
    return result;
}

}  // namespace beamwisp::DriveKeepAliveCleanup
