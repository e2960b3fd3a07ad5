#pragma once

#include "BeamwispKit/Automation/Rule.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "BeamwispKit/Automation/WatchedItems.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

// The user's whole automation setup: rules, and the applications, processes and folders watched
// on their own. Compared and hashed over all fields, the lists in order.
struct AutomationConfig {
    static constexpr std::int64_t currentVersion = 1;

    // An element of a stored list that this version cannot read (a rule with a condition kind of a
    // later version, say). It is kept as it was stored and written back in its place, so that
    // saving the configuration never deletes what a later version wrote. Kept with its keys
    // sorted, as it is written, so that a first save after reading changes nothing.
    struct UnreadableElement {
        // How many readable elements of its list stood before it. Written back after as many;
        // at the end when the list has become shorter.
        std::size_t position = 0;
        OrderedJSON json;

        friend bool operator==(const UnreadableElement&, const UnreadableElement&) = default;
    };
    // The unreadable elements of each list, in their stored order.
    struct UnreadableElements {
        std::vector<UnreadableElement> rules;
        std::vector<UnreadableElement> apps;
        std::vector<UnreadableElement> processes;
        std::vector<UnreadableElement> folders;

        bool empty() const { return rules.empty() && apps.empty() && processes.empty() && folders.empty(); }
        friend bool operator==(const UnreadableElements&, const UnreadableElements&) = default;
    };

    std::int64_t version = currentVersion;
    std::vector<Rule> rules;
    std::vector<WatchedApp> apps;
    std::vector<WatchedProcess> processes;
    std::vector<WatchedFolder> folders;
    UnreadableElements unreadable;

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
    // Nothing is configured that this version can use; the version and the unreadable elements
    // are not looked at.
    bool isEmpty() const;

    // An object with "version", "rules", "apps", "processes" and "folders", each list with its
    // unreadable elements back in place.
    OrderedJSON toJSON() const;
    // Leniently: a version that is missing, null or no whole number is 1; a list that is missing
    // or no array is empty; an element of a list that cannot be read goes to `unreadable` and
    // reading goes on, so one damaged rule never costs the rest. Throws JSONDecodingError
    // (typeMismatch) only when the value is not an object.
    static AutomationConfig fromJSON(const OrderedJSON& json);

    // The stored form under "beamwisp.automation": compact UTF-8 JSON, keys sorted at every level,
    // "/" written as "\/". Absent only when a value cannot be written.
    std::optional<Data> encoded() const;
    // Never fails: absent data, data that is no JSON and JSON that is no object all give the empty
    // configuration; otherwise as fromJSON.
    static AutomationConfig decode(const std::optional<Data>& data);

    friend bool operator==(const AutomationConfig&, const AutomationConfig&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AutomationConfig::UnreadableElement> {
    std::size_t operator()(const beamwisp::AutomationConfig::UnreadableElement& element) const noexcept;
};

template <>
struct std::hash<beamwisp::AutomationConfig> {
    std::size_t operator()(const beamwisp::AutomationConfig& config) const noexcept;
};
