/*
 * Turns stored preferences into agent settings and answers questions about them. `read` goes
 * through the keys one by one, so an unusable value falls back alone without affecting the others.
 * An agent without a stored choice is held, and that default also decides which catalogue entries
 * `detectedCatalog` keeps.
 */
#include "BeamwispKit/Agents/AgentSettings.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Preferences/StoredWholeNumber.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>
#include <limits>

namespace beamwisp {
namespace {

// One value that is not text makes the whole dictionary unreadable; unknown texts are skipped.
std::map<std::string, AgentTracking> readTracking(const UserDefaults& defaults) {
    const auto stored = defaults.dictionary(BeamwispDefaults::agentsTracking);
    if (!stored) return {};
    std::map<std::string, AgentTracking> tracking;
    for (const auto& [agentID, value] : *stored) {
        const std::string* text = value.asString();
        // Drops the entries already gathered too, rather than returning part of the map.
        if (!text) return {};
        if (const auto choice = AgentTracking::fromRawValue(*text)) tracking.emplace(agentID, *choice);
    }
    return tracking;
}

// Stored 15 stays 15, 7 becomes 5 because it is not offered, and -3 stays -3. Values below the
// range of `int` are raised to its minimum before the cast.
int readCooldown(const UserDefaults& defaults) {
    const auto stored = defaults.object(BeamwispDefaults::agentsCooldown);
    const auto minutes = stored ? wholeNumber(*stored) : std::nullopt;
    if (!minutes) return AgentSettings::defaultCooldown;
    // None or less is kept as it is: it counts as one minute (cooldown()).
    if (*minutes <= 0) return static_cast<int>(std::max<long long>(*minutes, std::numeric_limits<int>::min()));
    const auto& choices = AgentSettings::cooldownChoices;
    const bool offered = std::find(choices.begin(), choices.end(), *minutes) != choices.end();
    // The cast is reached only for an offered value, so a huge stored number cannot overflow it.
    return offered ? static_cast<int>(*minutes) : AgentSettings::defaultCooldown;
}

// Tells a missing or non-Boolean value apart from a stored false, because this flag defaults to
// on.
bool readRecap(const UserDefaults& defaults) {
    const auto stored = defaults.object(BeamwispDefaults::agentsRecap);
    const bool* flag = stored ? stored->asBool() : nullptr;
    return flag ? *flag : true;
}

}  // namespace

AgentTracking AgentSettings::trackingFor(std::string_view agentID) const {
    // The map's default ordering compares only `std::string` keys, hence the copy of the id.
    const auto found = tracking.find(std::string(agentID));
    return found == tracking.end() ? AgentTracking(AgentTracking::hold) : found->second;
}

// 5 minutes give 300 seconds; 0 or -3 give 60.
double AgentSettings::cooldown() const { return std::max(cooldownMinutes, 1) * 60.0; }

// `trackOnly` agents stay in. Catalogue order is kept because it decides between several matching
// entries.
std::vector<AgentKind> AgentSettings::detectedCatalog() const {
    std::vector<AgentKind> detected;
    for (const AgentKind& kind : AgentKind::catalog()) {
        if (trackingFor(kind.id) != AgentTracking::ignore) detected.push_back(kind);
    }
    return detected;
}

AgentSettings AgentSettings::read(const UserDefaults& defaults) {
    return AgentSettings{
        .enabled = defaults.boolValue(BeamwispDefaults::agentsEnabled),
        .cooldownMinutes = readCooldown(defaults),
        .tracking = readTracking(defaults),
        .notifyNeedsYou = defaults.boolValue(BeamwispDefaults::agentsNotify),
        .awayRecap = readRecap(defaults),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentSettings>::operator()(const beamwisp::AgentSettings& settings) const noexcept {
    return beamwisp::combinedHash(settings.enabled, settings.cooldownMinutes, settings.tracking,
                                  settings.notifyNeedsYou, settings.awayRecap);
}
