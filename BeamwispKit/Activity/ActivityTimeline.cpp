/*
 * Gathers activity records around a load: until the loaded list arrives, new records go to a side
 * list, and finishing the load joins the two so that later appends go straight to the main one.
 */
#include "BeamwispKit/Activity/ActivityTimeline.hpp"

#include "BeamwispKit/Activity/ActivityStore.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>
#include <iterator>

namespace beamwisp {

void ActivityTimeline::append(const std::vector<ActivityRecord>& newRecords) {
    std::vector<ActivityRecord>& target = isLoaded ? records : early;
    target.insert(target.end(), newRecords.begin(), newRecords.end());
}

void ActivityTimeline::finishLoading(std::vector<ActivityRecord> loaded) {
    records = std::move(loaded);
    std::move(early.begin(), early.end(), std::back_inserter(records));
    // The moved-from elements are still in the vector. Left there, they would count in equality
    // and in the hash, which both include `early`.
    early.clear();
    isLoaded = true;
}

bool ActivityTimeline::needsReload() const {
    if (!isLoaded) return false;
    const auto events =
        std::count_if(records.begin(), records.end(), [](const ActivityRecord& r) { return r.isEvent(); });
    // Strictly more: a log with exactly the limit needs no reload.
    return static_cast<std::size_t>(events) > ActivityStore::maxEvents;
}

void ActivityTimeline::clear() {
    records.clear();
    early.clear();
    isLoaded = true;
}

void ActivityTimeline::replace(std::vector<ActivityRecord> reloaded) {
    records = std::move(reloaded);
    isLoaded = true;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ActivityTimeline>::operator()(
    const beamwisp::ActivityTimeline& timeline) const noexcept {
    return beamwisp::combinedHash(timeline.records, timeline.isLoaded, timeline.early);
}
