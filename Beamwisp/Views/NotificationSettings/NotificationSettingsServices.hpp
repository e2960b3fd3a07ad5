#pragma once

#include "Beamwisp/Views/NotificationSettings/NotificationSettingsModel.hpp"
#include "Linux/Notifications/UserNotifications.hpp"

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// Starts a desktop program by its absolute path and arguments, and forgets it.
using ProgramLauncher = std::function<void(const std::string& path, const std::vector<std::string>& arguments)>;

// The sections' work done for real: the test and the shortcut list each on a thread of their
// own, their results handed to the main thread; the permission from `notifications` (absent: no
// session bus, so denied); the desktop's notification settings through `launch`, when installed.
// Needs a running QCoreApplication.
NotificationSettingsModel::Services systemNotificationSettingsServices(UserNotificationCenter* notifications,
                                                                       ProgramLauncher launch);
// The user's shortcuts, listed on a thread of their own and handed to `done` on the main thread.
void listSystemShortcuts(std::function<void(std::vector<std::string>)> done);

}  // namespace beamwisp
