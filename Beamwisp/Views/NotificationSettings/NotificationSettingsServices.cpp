/*
 * Builds the set of callables that the notification settings use for real work. The hook test and
 * the shortcut list go through offMainThread, the permission through NotificationAccess, and the
 * desktop's settings through the given launcher.
 */
#include "Beamwisp/Views/NotificationSettings/NotificationSettingsServices.hpp"

#include "Beamwisp/Services/Loop/OffMainThread.hpp"
#include "Beamwisp/Views/NotificationSettings/EndHookTester.hpp"
#include "Foundation/UserContext.hpp"

namespace beamwisp {

void listSystemShortcuts(std::function<void(std::vector<std::string>)> done) {
    // The user's locale is read here, on the main thread.
    offMainThread<std::vector<std::string>>(
        [locale = UserContext::current().locale()] {
            return EndHookTester::listShortcuts(EndHookTester::shortcutsPath, locale);
        },
        std::move(done));
}

NotificationSettingsModel::Services systemNotificationSettingsServices(UserNotificationCenter* notifications,
                                                                       ProgramLauncher launch) {
    NotificationSettingsModel::Services services;
    services.runTest = [](std::string command, std::function<void(std::string)> done) {
        // The command is copied into the task, which may run after this call has returned.
        offMainThread<std::string>([command] { return EndHookTester::runEndHookTest(command); }, std::move(done));
    };
    services.listShortcuts = listSystemShortcuts;
    // Only the pointer is captured, so the notification center must outlive the returned services.
    services.readPermission = [notifications](std::function<void(NotificationAccess::State)> done) {
        // Without a center the answer comes at once, before readPermission returns.
        if (!notifications) {
            done(NotificationAccess::State::denied);
            return;
        }
        NotificationAccess::currentState(*notifications, std::move(done));
    };
    // The lookup happens once, here. With no program or no launcher, openSettings stays empty.
    if (const auto program = NotificationAccess::installedSettingsProgram(); program && launch) {
        services.openSettings = [launch = std::move(launch), program = *program] {
            launch(program.path, program.arguments);
        };
    }
    return services;
}

}  // namespace beamwisp
