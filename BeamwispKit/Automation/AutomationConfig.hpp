#pragma once

#include "BeamwispKit/Automation/Rule.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "BeamwispKit/Automation/WatchedItems.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

// The user's whole automation setup: rules, and the applications, processes and folders watched
// on their own. Compared and hashed over all five fields, the lists in order.
struct AutomationConfig {
    static constexpr std::int64_t currentVersion = 1;

    std::int64_t version = currentVersion;
    std::vector<Rule> rules;
    std::vector<WatchedApp> apps;
    std::vector<WatchedProcess> processes;
    std::vector<WatchedFolder> folders;

    AutomationConfig() = default;
    // A configuration of the current version.
    AutomationConfig(std::vector<Rule> rules, std::vector<WatchedApp> apps, std::vector<WatchedProcess> processes,
                     std::vector<WatchedFolder> folders);

    // The readings to take: those of the complete conditions of the enabled rules, plus apps,
    // processes and folders while something of that sort is watched on its own.
    SystemSignals signals() const;
    // The folders to track, standardized: every watched folder (an empty path stays, as the empty
    // text) and every non-empty folder-busy path of an enabled rule. Paths are file-system names,
    // so they merge only when their bytes are equal.
    std::set<std::string> watchedFolderPaths() const;
    // Nothing is configured; the version is not looked at.
    bool isEmpty() const;

    // An object with "version", "rules", "apps", "processes" and "folders".
    OrderedJSON toJSON() const;
    // Leniently: a version that is missing, null or no whole number is 1; a list that is missing
    // or no array is empty; an element of a list that cannot be read is left out and reading goes
    // on, so one damaged rule never costs the rest. Throws JSONDecodingError (typeMismatch) only
    // when the value is not an object.
    static AutomationConfig fromJSON(const OrderedJSON& json);

    friend bool operator==(const AutomationConfig&, const AutomationConfig&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AutomationConfig> {
    std::size_t operator()(const beamwisp::AutomationConfig& config) const noexcept;
};
