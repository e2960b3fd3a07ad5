#pragma once

#include "Beamwisp/Services/RunningApps/RunningApps.hpp"

#include <functional>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace beamwisp::RunningApps {

// Lets the user pick one of `apps` (the installed applications) in the "Choose an Application"
// window of the program's views in `engine`, without blocking: "Choose", Return or a double click
// calls `then` with the chosen application, at most once; a cancel calls nothing. Returns the
// window, which deletes itself when closed; nullptr when the view could not be made. Main thread.
QQuickWindow* chooseApp(QQmlEngine& engine, const std::vector<App>& apps, std::function<void(const App& app)> then);

}  // namespace beamwisp::RunningApps
