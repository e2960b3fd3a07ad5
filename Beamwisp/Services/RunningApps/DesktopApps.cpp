/*
 * Feeds the selection and sorting functions of RunningApps with live data: desktop entries from
 * the environment's data folders, running ids from the session bus, and the user's locale. The
 * installed list reads the entries anew on each call, while the running lists look them up through
 * a cache the caller keeps.
 */
#include "Beamwisp/Services/RunningApps/DesktopApps.hpp"

#include "Foundation/UserContext.hpp"
#include "Linux/Applications/DesktopEntries.hpp"
#include "Linux/Systemd/RunningApplications.hpp"

#include <cstdlib>

namespace beamwisp::RunningApps {

namespace {

// The language that desktop entries' names are read in, as the C library takes it from the
// environment.
std::string messagesLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so LC_ALL="" with LANG="de_DE.UTF-8" gives
        // "de_DE.UTF-8".
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

DesktopEntries environmentEntries() {
    return DesktopEntries(DesktopEntries::dataFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                                      UserContext::current().homeFolder()));
}

}  // namespace

std::vector<App> installedApps(std::string_view ownID) {
    return installed(environmentEntries().installed(messagesLanguage()), ownID, UserContext::current().locale());
}

DesktopEntryCache environmentEntryCache() { return DesktopEntryCache(environmentEntries()); }

std::vector<Instance> runningInstances(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries) {
    const std::string language = messagesLanguage();
    // The lookup borrows the language and the cache by reference, which holds because it is used
    // only during this call.
    return instances(
        RunningApplications::instances(sessionBus), [&](std::string_view id) { return entries.entry(id, language); },
        ownID, UserContext::current().locale());
}

std::vector<App> runningApps(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries) {
    const std::string language = messagesLanguage();
    return list(
        RunningApplications::instances(sessionBus), [&](std::string_view id) { return entries.entry(id, language); },
        ownID, UserContext::current().locale());
}

}  // namespace beamwisp::RunningApps
