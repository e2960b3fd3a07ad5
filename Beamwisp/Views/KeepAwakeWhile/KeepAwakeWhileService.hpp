#pragma once

#include "Linux/Applications/DesktopEntryCache.hpp"

#include <functional>
#include <memory>

class QQmlEngine;

namespace beamwisp {

class AutomationCenter;
class Bus;
class EventLoop;
class KeepAwakeModel;
class KeepAwakeWhileMenu;
class ProcessPickerWindow;
class UserDefaults;
class WallClock;

// The program's "Keep Awake While" submenu on the desktop: the running applications from the
// user's service manager and the installed desktop entries, the folder chooser, and the one
// process picker window. The windows are made only when asked for, and only in a widgets
// application (with a display). Main thread only.
class KeepAwakeWhileService {
public:
    struct Surroundings {
        KeepAwakeModel& model;
        EventLoop& loop;
        WallClock& clock;
        UserDefaults& defaults;
        Bus& sessionBus;
        std::function<AutomationCenter*()> center;
        std::function<QQmlEngine&()> engine;
    };

    // Everything given must outlive the service.
    explicit KeepAwakeWhileService(Surroundings surroundings);
    ~KeepAwakeWhileService();

    const KeepAwakeWhileMenu& menu() const { return *m_menu; }

private:
    // The running applications' desktop entries, read again only when their files change: the
    // menu is built again on every change of the keep-awake state.
    DesktopEntryCache m_entries;
    std::unique_ptr<ProcessPickerWindow> m_picker;
    std::unique_ptr<KeepAwakeWhileMenu> m_menu;
};

}  // namespace beamwisp
