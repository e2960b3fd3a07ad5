#pragma once

#include "Foundation/Locale.hpp"
#include "Linux/Applications/DesktopEntries.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beamwisp {

// The applications the user can pick from a menu: those running now whose desktop entry is shown
// among the applications (no NoDisplay=true), never this program, by name in the user's order.
namespace RunningApps {

struct App {
    std::string bundleID;  // the desktop-file id
    std::string name;      // the entry's Name, or the id when it has none
    friend bool operator==(const App&, const App&) = default;
};

// The entry of a desktop-file id in the user's language; absent when none is installed.
using EntryLookup = std::function<std::optional<DesktopEntry>(std::string_view id)>;

// One App per running instance (`running` holds an id per instance), with `sortName` the entry's
// own Name (empty without one, while `name` falls back to the id): an application run twice
// comes twice. Sorted by sortName, case-insensitively in the locale's order, stably.
struct Instance {
    App app;
    std::string sortName;
};
std::vector<Instance> instances(const std::vector<std::string>& running, const EntryLookup& entry,
                                std::string_view ownID, const Locale& locale);

// One App per id, the first instance winning, sorted by name case-insensitively in the locale's
// order, stably.
std::vector<App> list(const std::vector<std::string>& running, const EntryLookup& entry, std::string_view ownID,
                      const Locale& locale);

// The applications the chooser offers: every installed entry shown among the applications, never
// this program, one per id, by name (the id for a nameless one) in the locale's order, stably.
std::vector<App> installed(const std::vector<std::pair<std::string, DesktopEntry>>& entries, std::string_view ownID,
                           const Locale& locale);

// What the chooser shows as the person types: the applications whose name or id holds every
// word of `typed` (split at white space), upper and lower case alike, in their order. Text
// without words keeps them all.
std::vector<App> matching(const std::vector<App>& apps, std::string_view typed);

}  // namespace RunningApps

}  // namespace beamwisp
