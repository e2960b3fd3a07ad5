#pragma once

#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace beamwisp {

// The activity records held in memory for the history: the loaded log with newer records after
// it. Records that arrive while the log is still loading wait in `early` and follow the loaded
// ones. Compared and hashed over all three fields.
struct ActivityTimeline {
    std::vector<ActivityRecord> records;  // oldest first as loaded, newer ones appended
    bool isLoaded = false;
    std::vector<ActivityRecord> early;  // appended before the load finished

    // To the end of `records` once loaded, else to the end of `early`.
    void append(const std::vector<ActivityRecord>& newRecords);
    // `records` becomes the loaded list followed by `early`, which empties.
    void finishLoading(std::vector<ActivityRecord> loaded);
    // Loaded and holding more events than the store keeps (spans are not counted), so a reload
    // would trim it.
    bool needsReload() const;
    // Empty and counted as loaded, so what comes next goes straight to `records`.
    void clear();
    // `records` becomes the list and counts as loaded; `early` is left as it is.
    void replace(std::vector<ActivityRecord> reloaded);

    friend bool operator==(const ActivityTimeline&, const ActivityTimeline&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ActivityTimeline> {
    std::size_t operator()(const beamwisp::ActivityTimeline& timeline) const noexcept;
};
