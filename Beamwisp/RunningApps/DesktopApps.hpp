#pragma once

#include "Beamwisp/RunningApps/RunningApps.hpp"

#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace beamwisp {
class Bus;
}

namespace beamwisp::RunningApps {

// Lets the user pick one of `apps` (the installed applications) in a list without blocking: the
// confirm button "Choose" or a double click calls `then` with the chosen application, at most once;
// a cancel calls nothing. Returns the dialog, which deletes itself when closed. Main thread; needs
// the widgets application.
QDialog* chooseApp(const std::vector<App>& apps, std::function<void(const App& app)> then);

// The installed applications of the environment's data folders, as the chooser lists them.
std::vector<App> installedApps(std::string_view ownID);
// One entry per application instance that the user's service manager runs, as the "Keep Awake
// While" menu lists them; asked afresh on each call.
std::vector<Instance> runningInstances(Bus& sessionBus, std::string_view ownID);

}  // namespace beamwisp::RunningApps
