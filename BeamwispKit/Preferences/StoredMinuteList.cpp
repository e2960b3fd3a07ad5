/*
 * Reads a list of minute counts all or nothing; read does not apply isStorable, so a count outside
 * that range comes back as stored.
 */
#include "BeamwispKit/Preferences/StoredMinuteList.hpp"

#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp::StoredMinuteList {

std::vector<long long> read(const UserDefaults& defaults, const std::string& key) {
    const auto stored = defaults.array(key);
    if (!stored) return {};
    std::vector<long long> minutes;
    minutes.reserve(stored->size());
    for (const auto& element : *stored) {
        const long long* value = element.asInteger();
        // Drops the counts already gathered too: 15, 30, "x" reads as empty, not as 15 and 30.
        if (!value) return {};
        minutes.push_back(*value);
    }
    return minutes;
}

bool isStorable(long long minutes) { return minutes >= 1 && minutes <= DurationParser::maxMinutes; }

}  // namespace beamwisp::StoredMinuteList
