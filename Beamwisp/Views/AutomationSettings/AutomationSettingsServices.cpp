/*
 * Connects the tab's models to the real desktop by filling in the callbacks they call. Listing
 * applications, opening choosers and probing the shell happen when a callback runs, while the
 * entry cache and home folder are obtained during setup. A callback that the session or the kind
 * of application cannot support is left unset.
 */
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsServices.hpp"

#include "Beamwisp/Services/Loop/OffMainThread.hpp"
#include "Beamwisp/Services/RunningApps/DesktopApps.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/FolderChooser.hpp"
#include "Beamwisp/Views/RunningApps/AppChooser.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/UserContext.hpp"

#include <QApplication>

#include <memory>

namespace beamwisp {

QuickRulesModel::Services systemQuickRulesServices(Bus* sessionBus, std::function<QQmlEngine&()> engine) {
    // The choosers need a widgets application; with another kind of application object, or none
    // yet, the cast gives null and both stay unset.
    const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    QuickRulesModel::Services services;
    if (sessionBus) {
        // Held by shared pointer so that the callback and its copies use one cache from one
        // listing to the next.
        auto entries = std::make_shared<DesktopEntryCache>(RunningApps::environmentEntryCache());
        services.runningApps = [sessionBus, entries] {
            std::vector<QuickRulesModel::App> apps;
            for (auto& app : RunningApps::runningApps(*sessionBus, appIdentifier(), *entries))
                apps.push_back({std::move(app.bundleID), std::move(app.name)});
            return apps;
        };
    }
    if (windows) {
        // Keeps the function rather than an engine, so the engine is asked for only when the
        // chooser opens.
        services.chooseApp = [engine = std::move(engine)](std::function<void(const QuickRulesModel::App&)> chosen) {
            RunningApps::chooseApp(engine(), RunningApps::installedApps(appIdentifier()),
                                   [chosen = std::move(chosen)](const RunningApps::App& app) {
                                       chosen({app.bundleID, app.name});
                                   });
        };
        services.chooseFolder = [](const std::string& message, const std::string& prompt,
                                   std::function<void(const std::string&)> chosen) {
            chooseFolder(message, prompt, std::move(chosen));
        };
    }
    services.beep = systemBeep();
    services.home = UserContext::current().homeFolder();
    return services;
}

// The section belongs to `parent`; without one the caller must delete it.
CommandLineSectionModel* makeCommandLineSection(const std::filesystem::path& tool, QObject* parent) {
    return new CommandLineSectionModel(
        CommandLineTool(SystemUserContext::passwordHomeFolder(), tool),
        [](std::function<void(std::optional<std::string>)> done) {
            // A login shell can take as long as the user's startup scripts do, so waiting for it
            // here would freeze the window.
            offMainThread<std::optional<std::string>>([] { return loginShellPath(); }, std::move(done));
        },
        parent);
}

}  // namespace beamwisp
