/*
 * Decides which volumes need a touch and when to look again, from the in-memory dates that mark
 * records. The deadline uses the full interval while the due test allows one second less, so a
 * wake-up at the deadline or just before it finds its volume due. Dates leave the map only through
 * prune.
 */
#include "BeamwispKit/Drives/DriveKeepAliveSchedule.hpp"

#include <algorithm>

namespace beamwisp {

std::optional<Date> DriveKeepAliveSchedule::lastTouchOf(const KeptVolume& volume) const {
    const auto found = lastTouch.find(volume.id);
    return found == lastTouch.end() ? std::nullopt : std::optional(found->second);
}

std::vector<KeptVolume> DriveKeepAliveSchedule::due(const DriveKeepAliveSettings& settings, bool isAwake,
                                                    Date now) const {
    if (!settings.isActive(isAwake)) return {};
    // At 4 minutes this is 239 seconds: a volume touched 239.5 seconds ago is already due, though
    // its deadline is half a second away.
    const double threshold = settings.interval() - 1;
    std::vector<KeptVolume> result;
    for (const KeptVolume& volume : settings.volumes) {
        const auto last = lastTouchOf(volume);
        if (!last || now.secondsSince(*last) >= threshold) result.push_back(volume);
    }
    return result;
}

std::optional<Date> DriveKeepAliveSchedule::nextDeadline(const DriveKeepAliveSettings& settings, bool isAwake,
                                                         Date now) const {
    if (!settings.isActive(isAwake)) return std::nullopt;
    std::optional<Date> earliest;
    for (const KeptVolume& volume : settings.volumes) {
        const auto last = lastTouchOf(volume);
        // An overdue volume would give a date in the past, so max lifts it to now.
        const Date candidate = last ? std::max(last->adding(settings.interval()), now) : now;
        if (!earliest || candidate < *earliest) earliest = candidate;
    }
    return earliest;
}

void DriveKeepAliveSchedule::prune(const DriveKeepAliveSettings& keeping, bool isAwake) {
    if (!keeping.isActive(isAwake)) {
        lastTouch.clear();
        return;
    }
    // Dropping the date of a removed volume makes it due at once if the user adds it again.
    std::erase_if(lastTouch, [&](const auto& entry) {
        return std::none_of(keeping.volumes.begin(), keeping.volumes.end(),
                            [&](const KeptVolume& volume) { return volume.id == entry.first; });
    });
}

}  // namespace beamwisp
