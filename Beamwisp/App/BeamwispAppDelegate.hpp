#pragma once

#include "Beamwisp/Actions/ActionsService.hpp"
#include "Beamwisp/Agents/AgentServices.hpp"
#include "Beamwisp/Automation/AutomationCenter.hpp"
#include "Beamwisp/Automation/AutomationSources.hpp"
#include "Beamwisp/Automation/SystemSignalProbes.hpp"
#include "Beamwisp/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/ClosedLid/SystemdHelperRegistration.hpp"
#include "Beamwisp/Drives/DriveKeepAliveService.hpp"
#include "Beamwisp/Drives/MountNotices.hpp"
#include "Beamwisp/HUD/HUDPresenter.hpp"
#include "Beamwisp/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/KeepAwakeWhile/KeepAwakeWhileService.hpp"
#include "Beamwisp/Loop/AlarmClock.hpp"
#include "Beamwisp/Loop/WallClock.hpp"
#include "Beamwisp/RemoteControl/URLSchemeHandler.hpp"
#include "Beamwisp/Sessions/EndActionRunner.hpp"
#include "Beamwisp/Sessions/SessionAlerts.hpp"
#include "Beamwisp/StatusItem/PanelToneWatch.hpp"
#include "Beamwisp/StatusItem/StatusItemController.hpp"
#include "Beamwisp/SystemServices/DesktopFileManager.hpp"
#include "Beamwisp/SystemServices/KeepAwakeServices.hpp"
#include "Beamwisp/SystemServices/SystemWakeScheduler.hpp"
#include "Beamwisp/Widget/WidgetBridge.hpp"
#include "Linux/Session/AwayEventMonitor.hpp"
#include "Linux/Session/LogindEventMonitor.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQmlEngine;

namespace beamwisp {

class UserDefaults;

// The program's long-lived parts, made in a fixed order at launch and taken down in a fixed order
// at termination. The power assertion of a restored session is in place before anything else
// exists; URLs that arrive before the model can take them wait and run in arrival order.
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

private:
    void startUpdater();
    void performURL(const std::string& url);
    void attachClosedLid();
    void makeAgentServices();
    void startSessionAlerts();
    void makeHUD();
    QQmlEngine& viewEngine();

    Environment m_environment;
    URLSchemeHandler m_urlHandler;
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
    std::unique_ptr<HUDSurface> m_hudSurface;
    std::unique_ptr<HUDPresenter> m_hud;
    std::unique_ptr<AutomationCenter> m_automation;
    std::shared_ptr<SystemdHelperRegistration> m_helperRegistration;
    std::unique_ptr<KeepAwakeWhileService> m_keepAwakeWhile;
    std::unique_ptr<LogindEventMonitor> m_lid;
    std::unique_ptr<ClosedLidController> m_closedLid;
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<PanelToneWatch> m_panelTone;
    std::unique_ptr<WidgetBridge> m_widgetBridge;
    std::unique_ptr<SystemMountNotices> m_mountNotices;
    std::unique_ptr<DriveKeepAliveService> m_drives;
    std::shared_ptr<SessionAlerts> m_alerts;
    bool m_terminated = false;
};

}  // namespace beamwisp
