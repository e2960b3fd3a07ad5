#pragma once

#include "Linux/Notifications/UserNotifications.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether this program may show notifications, and the way to the desktop's settings for them.
// The desktop's notification service keeps no permission per program: notifications are allowed
// while a server owns org.freedesktop.Notifications on the session bus or the bus can start one,
// and denied otherwise. Nothing is cached: every read asks the bus again.
namespace beamwisp::NotificationAccess {

enum class State { notDetermined, allowed, denied };

constexpr State state(NotificationAuthorization authorization) {
    return authorization == NotificationAuthorization::authorized ? State::allowed : State::denied;
}

// `answer` runs once, later, on the notification centre's thread.
void currentState(UserNotificationCenter& notifications, std::function<void(State)> answer);

// A desktop's own notification settings: the program and its arguments.
struct SettingsProgram {
    std::string path;
    std::vector<std::string> arguments;
    friend bool operator==(const SettingsProgram&, const SettingsProgram&) = default;
};

// The first of GNOME's and KDE's settings programs found in the folders of `pathVariable` (as
// PATH), as an executable file; nothing when neither is installed.
std::optional<SettingsProgram> settingsProgram(std::string_view pathVariable);
// settingsProgram of this process's PATH.
std::optional<SettingsProgram> installedSettingsProgram();

}  // namespace beamwisp::NotificationAccess
