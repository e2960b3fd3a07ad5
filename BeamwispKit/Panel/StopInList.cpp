/*
 * Reads, cleans and prints the stop-in minutes. Stored values and typed text both pass through
 * sanitize, so they follow the same rules. The two differ when nothing is left: load falls back to
 * the defaults, while parse returns no list.
 */
#include "BeamwispKit/Panel/StopInList.hpp"

#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/StoredMinuteList.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "BeamwispKit/Support/Splitting.hpp"

#include <algorithm>

namespace beamwisp::StopInList {
namespace {

// Spaces and tabs only, not line breaks.
std::string_view trimmingSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // For a blank text, first is npos, and substr would throw on it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<long long> load(const UserDefaults& defaults) {
    auto minutes = sanitize(StoredMinuteList::read(defaults, PanelDefaults::stopIn));
    if (minutes.empty()) return {defaultMinutes.begin(), defaultMinutes.end()};
    return minutes;
}

std::vector<long long> sanitize(std::span<const long long> minutes) {
    std::vector<long long> kept;
    std::copy_if(minutes.begin(), minutes.end(), std::back_inserter(kept), StoredMinuteList::isStorable);
    std::sort(kept.begin(), kept.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first: 60, 15, 60
    // becomes 15, 60, 60 and then 15, 60.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    // Cutting after the sort drops the largest values: 5, 10, 15, 30, 60 loses the 60.
    if (kept.size() > maxCount) kept.resize(maxCount);
    return kept;
}

std::optional<std::vector<long long>> parse(std::string_view text) {
    std::vector<long long> minutes;
    for (const auto piece : splitOmittingEmpty(text, ",;")) {
        const auto trimmed = trimmingSpacesAndTabs(piece);
        // A blank piece, as in "15m, , 1h", is skipped, whereas one that does not read rejects the
        // whole input.
        if (trimmed.empty()) continue;
        const auto value = DurationParser::minutes(trimmed);
        if (!value) return std::nullopt;
        minutes.push_back(*value);
    }
    auto sanitized = sanitize(minutes);
    if (sanitized.empty()) return std::nullopt;
    return sanitized;
}

std::string format(std::span<const long long> minutes) { return AwakeFormat::shortDurations(minutes); }

}  // namespace beamwisp::StopInList
