#pragma once

#include "Beamwisp/Services/RunningApps/RunningApps.hpp"
#include "Linux/Applications/DesktopEntryCache.hpp"

#include <string>
#include <vector>

namespace beamwisp {
class Bus;
}

namespace beamwisp::RunningApps {

// The installed applications of the environment's data folders, as the chooser lists them.
std::vector<App> installedApps(std::string_view ownID);
// The desktop entries of the environment's data folders, each read once while its file is unchanged.
DesktopEntryCache environmentEntryCache();
// One entry per application instance that the user's service manager runs, as the "Keep Awake
// While" menu lists them; the instances asked afresh on each call, their entries from `entries`.
std::vector<Instance> runningInstances(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries);
// One App per running application, as the settings' quick rules offer them: asked afresh on each
// call, their entries from `entries`.
std::vector<App> runningApps(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries);

}  // namespace beamwisp::RunningApps
