#pragma once

#include "Beamwisp/Views/RuleEditor/PermissionNotes.hpp"
#include "Foundation/UserContext.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

namespace beamwisp {

class Bus;
class CalendarStore;
class NotificationCenter;

// An application an app condition can watch: its desktop-file id and its name.
struct AppChoice {
    std::string bundleID;
    std::string name;
    friend bool operator==(const AppChoice&, const AppChoice&) = default;
};

// What the condition editors read and show beyond the condition itself. Completions run later on
// the main thread; an editor that is gone by then drops them. Editors keep a reference: the
// services outlive every editor made over them.
struct ConditionEditorServices {
    PermissionServices permissions;
    BluetoothPermission* bluetooth = nullptr;
    // Where "beamwisp.locationAccessChanged" is posted.
    NotificationCenter* notifications = nullptr;
    // The network the computer is on and the saved networks, in the system's order.
    std::function<void(std::function<void(std::optional<std::string> current, std::vector<std::string> known)>)>
        readNetworks;
    // The names of the mounted external volumes, sorted.
    std::function<void(std::function<void(std::vector<std::string>)>)> readExternalVolumes;
    // The running applications the app chooser lists.
    std::function<std::vector<AppChoice>()> runningApps;
    // The chooser of every installed application; calls back only when one was chosen.
    std::function<void(std::function<void(const AppChoice&)>)> chooseApp;
    // The folder chooser: message, confirm button; calls back only with a chosen folder.
    std::function<void(const std::string& message, const std::string& prompt,
                       std::function<void(const std::string& path)>)>
        chooseFolder;
    // The user's calendar and locale, for weekdays and times, and now, for today's date.
    std::function<const UserContext&()> user = []() -> const UserContext& { return UserContext::current(); };
};

// The editors' services for real: the permissions of SignalAccess (location and Bluetooth read
// granted, calendars full while the store answers; no privacy pane, so no settings button),
// NetworkManager and the mount table read on threads of their own, the running applications of
// the user's service manager and the installed ones for the chooser in the program's views of
// `engine`, the folder dialog. The calendar store is made once, on the first question about it.
// Needs a running QApplication.
ConditionEditorServices systemConditionEditorServices(Bus* sessionBus,
                                                      std::function<std::unique_ptr<CalendarStore>()> calendarStore,
                                                      std::function<QQmlEngine&()> engine);

}  // namespace beamwisp
