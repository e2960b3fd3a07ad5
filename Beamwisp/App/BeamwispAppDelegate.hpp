#pragma once

#include "Beamwisp/App/WindowRelease.hpp"
#include "Beamwisp/Services/Actions/ActionsService.hpp"
#include "Beamwisp/Services/Agents/AgentServices.hpp"
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "Beamwisp/Services/Automation/AutomationSources.hpp"
#include "Beamwisp/Services/Automation/SystemSignalProbes.hpp"
#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/Services/ClosedLid/SystemdHelperRegistration.hpp"
#include "Beamwisp/Services/Drives/DriveKeepAliveService.hpp"
#include "Beamwisp/Services/Drives/MountNotices.hpp"
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Services/Loop/AlarmClock.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/RemoteControl/URLSchemeHandler.hpp"
#include "Beamwisp/Services/Sessions/EndActionRunner.hpp"
#include "Beamwisp/Services/Sessions/SessionAlerts.hpp"
#include "Beamwisp/Services/SystemServices/DesktopFileManager.hpp"
#include "Beamwisp/Services/SystemServices/KeepAwakeServices.hpp"
#include "Beamwisp/Services/SystemServices/SystemWakeScheduler.hpp"
#include "Beamwisp/Services/Widget/WidgetBridge.hpp"
#include "Beamwisp/Views/HUD/HUDPresenter.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileService.hpp"
#include "Beamwisp/Views/SettingsWindow/SettingsWindows.hpp"
#include "Beamwisp/Views/StatusItem/PanelToneWatch.hpp"
#include "Beamwisp/Views/StatusItem/StatusAreaAbsence.hpp"
#include "Beamwisp/Views/StatusItem/StatusItemController.hpp"
#include "Linux/Appearance/AppearancePortal.hpp"
#include "Linux/Processes/ProcessTable.hpp"
#include "Linux/Session/AwayEventMonitor.hpp"
#include "Linux/Session/LogindEventMonitor.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQmlEngine;

namespace vorlanex {
class UpdateWindowPresenter;
}

namespace beamwisp {

class AgentLinesSectionModel;
class AwayRecapCardModel;
class DesktopAppWindows;
class PanelWindow;
class UserDefaults;

// The program's long-lived parts, made in a fixed order at launch and taken down in a fixed order
// at termination. The power assertion of a restored session is in place before anything else
// exists; URLs that arrive before the model can take them wait and run in arrival order. Each
// step of the start-up and of the shut-down writes one debug line in the "startup" category.
// Main thread only.
class BeamwispAppDelegate {
public:
    struct Environment {
        EventLoop& loop;
        MainQueue& mainQueue;
        UserDefaults& defaults;
        KeepAwakeServices::Buses buses;
        KeepAwakeServices::Sources sources;
        Bus* shellBus = nullptr;  // the session bus of the status item; absent: no status item
        std::string socketFolder;
        // The control socket's path, or why it has none.
        tl::expected<std::string, RemoteServerState> socketPath;
        PanelTone panelTone = PanelTone::dark;  // until the desktop's colour scheme is known
        std::function<void()> quit;
        std::filesystem::path sessionPermit{};   // see KeepAwakeSystem
        UserDefaults* widgetDefaults = nullptr;  // the suite shared with the widget; absent: no widget bridge
        std::filesystem::path helperSocket{};    // where the closed-lid helper listens
        ActionsService* actions = nullptr;       // served before launch; given the model once it runs
        // The desktop's calendar store for calendar rules; absent: calendar rules see no events.
        std::function<std::unique_ptr<CalendarStore>()> calendarStore{};
        // The beamwisp program that the agents' hooks run.
        std::filesystem::path agentTool{};
        // The X11 display whose key grabs reach every key (see shortcutDisplay); absent: global
        // shortcuts are unavailable.
        std::optional<std::string> shortcutDisplay{};
    };

    explicit BeamwispAppDelegate(Environment environment);
    ~BeamwispAppDelegate();
    BeamwispAppDelegate(const BeamwispAppDelegate&) = delete;
    BeamwispAppDelegate& operator=(const BeamwispAppDelegate&) = delete;

    // Before launch finishes: URLs are taken from here on, and wait until the model exists.
    URLSchemeHandler& urlHandler() { return m_urlHandler; }
    void didFinishLaunching();
    // Stops the control socket (its file removed), writes the open activity span, releases the
    // power assertion and gives the closed-lid helper's lease back.
    void willTerminate();

    KeepAwakeModel* model() { return m_model.get(); }
    HotKeyCenter* hotKeys() { return m_hotKeys.get(); }

    // The panel's agents block and away recap card, made when first asked for, after launch has
    // finished (nothing before); they live as long as the program.
    AgentLinesSectionModel* agentLines();
    AwayRecapCardModel* awayRecap();
    // Shows the panel without an editor focus: what the openPanel shortcut and a click on a
    // session notification do.
    void showPanel();
    // Opens the settings window or brings it forward (the panel's "Settings…" too); nothing before
    // launch has finished.
    void showSettings();
    void showAbout();
    // A later copy was launched without arguments: where no status area shows the item, the
    // settings window opens, since nothing else on screen leads to the program; elsewhere nothing
    // happens.
    void launchedAgain();
    // Opens the welcome window or brings it forward; nothing before launch has finished.
    void showWelcome();

private:
    void startUpdater();
    void applyTheme();
    void startHotKeys();
    void followHotKeys();
    vorlanex::UpdateWindowPresenter* updateWindows();
    void performURL(const std::string& url);
    void attachClosedLid();
    void makeAgentServices();
    void startSessionAlerts();
    void makeHUD();
    void makeWindows();
    void releaseWindowMemory();
    void makePanel();
    QQmlEngine& viewEngine();

    Environment m_environment;
    URLSchemeHandler m_urlHandler;
    // The desktop's appearance from the settings portal, the one reader of it: the theme store's
    // environment and the status icon's tone follow it.
    vorlanex::AppearanceEnvironment m_desktopAppearance;
    std::unique_ptr<AppearancePortal> m_appearancePortal;
    std::unique_ptr<vorlanex::VorlanexThemeStore> m_themeStore;
    PanelTone m_panelToneNow;
    SystemWallClock m_clock;
    AlarmClock m_alarms;
    std::unique_ptr<KeepAwakeServices> m_services;
    std::unique_ptr<KeepAwakeModel> m_model;
    std::unique_ptr<EndActionRunner> m_hookRunner;
    std::unique_ptr<AwayEventMonitor> m_awayEvents;
    std::unique_ptr<DesktopFileManager> m_files;
    SystemWakeScheduler m_wakes;
    std::unique_ptr<AgentServices> m_agentServices;
    std::unique_ptr<SystemSignalProbes> m_signalProbes;
    std::unique_ptr<AutomationSources> m_signalSources;
    std::unique_ptr<QQmlEngine> m_viewEngine;
    std::unique_ptr<vorlanex::UpdateWindowPresenter> m_updateWindows;
    std::unique_ptr<HUDSurface> m_hudSurface;
    std::unique_ptr<HUDPresenter> m_hud;
    std::unique_ptr<AutomationCenter> m_automation;
    std::shared_ptr<SystemdHelperRegistration> m_helperRegistration;
    std::unique_ptr<KeepAwakeWhileService> m_keepAwakeWhile;
    std::unique_ptr<LogindEventMonitor> m_lid;
    std::unique_ptr<ClosedLidController> m_closedLid;
    std::unique_ptr<PanelWindow> m_panel;                    // outlives the status item that opens it
    std::unique_ptr<StatusAreaAbsence> m_statusAreaAbsence;  // outlives the status item that tells it
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<WidgetBridge> m_widgetBridge;
    std::unique_ptr<SystemMountNotices> m_mountNotices;
    std::unique_ptr<DriveKeepAliveService> m_drives;
    std::unique_ptr<HotKeyCenter> m_hotKeys;
    bool m_hotKeysPending = false;
    std::shared_ptr<SessionAlerts> m_alerts;
    ProcessTable m_processes;
    std::unique_ptr<DesktopAppWindows> m_appWindows;
    std::unique_ptr<AgentLinesSectionModel> m_agentLines;
    std::unique_ptr<AwayRecapCardModel> m_awayRecap;
    int m_urlsPerformed = 0;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<SettingsWindows> m_windows;
    std::unique_ptr<WindowRelease> m_windowRelease;
    bool m_terminated = false;
};

}  // namespace beamwisp
