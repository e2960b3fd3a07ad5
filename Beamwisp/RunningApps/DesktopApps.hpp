#pragma once

#include "Beamwisp/RunningApps/RunningApps.hpp"
#include "Linux/Applications/DesktopEntryCache.hpp"

#include <functional>
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace beamwisp {
class Bus;
}

namespace beamwisp::RunningApps {

// Lets the user pick one of `apps` (the installed applications) in the "Choose an Application"
// window of the program's views in `engine`, without blocking: "Choose", Return or a double click
// calls `then` with the chosen application, at most once; a cancel calls nothing. Returns the
// window, which deletes itself when closed; nullptr when the view could not be made. Main thread.
QQuickWindow* chooseApp(QQmlEngine& engine, const std::vector<App>& apps, std::function<void(const App& app)> then);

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
