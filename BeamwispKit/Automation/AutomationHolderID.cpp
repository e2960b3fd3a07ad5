/*
 * Builds holder identifiers from a prefix and a subject, and recovers the bundle ID from those of
 * saved applications. Folder paths and process names are normalized on the way, while bundle IDs
 * go in as given.
 */
#include "BeamwispKit/Automation/AutomationHolderID.hpp"

#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Automation/ProcessMatch.hpp"

namespace beamwisp::AutomationHolderID {
namespace {

std::string withPrefix(std::string_view prefix, std::string_view rest) {
    std::string id(prefix);
    id += rest;
    return id;
}

}  // namespace

std::string rule(const UUID& id) { return withPrefix(rulePrefix, id.uuidString()); }

std::string savedApp(std::string_view bundleID, AppWatchMode mode) {
    // The mode comes before the colon, as in "running:com.example.app" after the prefix; bundleID
    // relies on this order.
    return withPrefix(appPrefix, mode.rawValue()) + ":" + std::string(bundleID);
}

std::string oneOffApp(std::string_view bundleID) { return withPrefix(oneOffAppPrefix, bundleID); }

std::string savedProcess(std::string_view name) { return withPrefix(processPrefix, ProcessMatch::key(name)); }

std::string pid(std::int32_t processID) { return withPrefix(pidPrefix, std::to_string(processID)); }

std::string savedFolder(std::string_view path) { return withPrefix(folderPrefix, FolderNames::standardize(path)); }

std::string oneOffFolder(std::string_view path) {
    return withPrefix(oneOffFolderPrefix, FolderNames::standardize(path));
}

std::optional<std::string> bundleID(std::string_view holderID) {
    if (!holderID.starts_with(appPrefix)) return std::nullopt;
    const std::string_view rest = holderID.substr(appPrefix.size());
    // The first colon ends the mode, and no mode's raw text contains one, so later colons stay
    // part of the bundle ID.
    const std::size_t colon = rest.find(':');
    // After the prefix, "running:" has its colon at 7 and a size of 8, so the empty bundle ID
    // reads as absent.
    if (colon == std::string_view::npos || colon + 1 == rest.size()) return std::nullopt;
    return std::string(rest.substr(colon + 1));
}

}  // namespace beamwisp::AutomationHolderID
