/*
 * Selects the removable keys without touching the store, then removes them one by one.
 */
#include "BeamwispKit/Preferences/SettingsReset.hpp"

#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp::SettingsReset {

std::vector<std::string> keysToRemove(std::span<const std::string> keys) {
    std::vector<std::string> removed;
    for (const auto& key : keys) {
        const bool kept = std::find(preserved.begin(), preserved.end(), key) != preserved.end();
        // "beamwisp.hotKeys" is removed, "beamwisp.savedSession" stays because it is preserved,
        // and "other.key" stays because it lacks the prefix.
        if (key.starts_with(prefix) && !kept) removed.push_back(key);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

void reset(UserDefaults& defaults) {
    // Gathered in full first, so nothing is removed while the dictionary is being walked.
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) keys.push_back(key);
    for (const auto& key : keysToRemove(keys)) defaults.removeObject(key);
}

}  // namespace beamwisp::SettingsReset
