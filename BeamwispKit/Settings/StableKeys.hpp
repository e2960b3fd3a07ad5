#pragma once

#include <span>
#include <string>
#include <vector>

namespace beamwisp {
struct ActivityRecord;
}

// Row identities for the activity history that stay the same when the list is reloaded, also
// when two records look alike.
namespace beamwisp::StableKeys {

// Each text as it is at its last occurrence; earlier repeats become text + "#" + n, counting
// from the end (a, b, a, a gives a#3, b, a#2, a), so the keys of the last occurrences survive
// new elements at the front.
std::vector<std::string> unique(std::span<const std::string> keys);

// date|kind|holderKind|detail: the date in seconds since 2001 as the shortest text that reads
// back to the same double, a whole number with ".0" ("86400.0"); the holder kind empty when
// absent. The end of a span is not part of it.
std::string stableKey(const ActivityRecord& record);
// The stable keys of the records, made unique.
std::vector<std::string> stableIDs(std::span<const ActivityRecord> records);

}  // namespace beamwisp::StableKeys
