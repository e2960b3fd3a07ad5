/*
 * Connects the submenu and the picker window to the running services by filling their surroundings
 * with callbacks. The menu's callbacks query the applications, the clock and the disk anew on each
 * call, while the picker window gets a factory for its model's surroundings. Without a widgets
 * application there is no picker and both window callbacks do nothing, yet the menu is still
 * built.
 */
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileService.hpp"

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/RunningApps/DesktopApps.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/FolderChooser.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerWindow.hpp"
#include "Foundation/AppIdentity.hpp"

#include <QApplication>

#include <filesystem>

namespace beamwisp {

KeepAwakeWhileService::KeepAwakeWhileService(Surroundings surroundings)
    : m_entries(RunningApps::environmentEntryCache()) {
    // The cast gives null for a QCoreApplication or QGuiApplication, and also when no application
    // object exists.
    const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (windows) {
        m_picker = std::make_unique<ProcessPickerWindow>(
            surroundings.engine,
            [&loop = surroundings.loop, &clock = surroundings.clock, center = surroundings.center] {
                // ProcessPickerModel calls close without testing it, so the empty one here must be
                // replaced before use, as ProcessPickerViewModel does.
                return ProcessPickerModel::Surroundings{
                    .loop = loop,
                    .table = ProcessTable(),
                    .now = [&clock] { return clock.now(); },
                    .exists = ProcessPicker::processExists,
                    .center = center,
                    .beep = [] { QApplication::beep(); },
                    .close = {},
                    .onChange = {},
                };
            });
    }
    // The menu's callbacks use m_entries and m_picker through this object. Both are declared
    // before m_menu, so they are destroyed after it.
    m_menu = std::make_unique<KeepAwakeWhileMenu>(
        surroundings.model,
        KeepAwakeWhileMenu::Surroundings{
            .center = surroundings.center,
            .runningApps = [&bus = surroundings.sessionBus,
                            this] { return RunningApps::runningInstances(bus, appIdentifier(), m_entries); },
            .defaults = surroundings.defaults,
            .now = [&clock = surroundings.clock] { return clock.now(); },
            .exists =
                [](const std::string& path) {
                    std::error_code unreadable;
                    // The error code overload reports failure instead of throwing. A path that
                    // cannot be examined counts as absent, which makes the menu ask for a folder
                    // again.
                    return std::filesystem::exists(path, unreadable);
                },
            .chooseFolder =
                [windows](const std::string& message, const std::string& prompt,
                          std::function<void(const std::string&)> chosen) {
                    if (windows) chooseFolder(message, prompt, std::move(chosen));
                },
            .showProcessPicker =
                [this] {
                    if (m_picker) m_picker->show();
                },
        });
}

// Defined here, where the window and menu types are complete, because unique_ptr needs that to
// delete them.
KeepAwakeWhileService::~KeepAwakeWhileService() = default;

}  // namespace beamwisp
