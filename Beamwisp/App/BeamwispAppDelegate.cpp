#include "Beamwisp/App/BeamwispAppDelegate.hpp"

#include "Beamwisp/HUD/HUDNotification.hpp"
#include "Beamwisp/HUD/HUDWindow.hpp"
#include "Beamwisp/RemoteControl/CommandLineControl.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"
#include "BeamwispKit/Remote/URLCommand.hpp"
#include "BuildInfo.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/ApplicationSupport.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Helper/HelperConnection.hpp"
#include "Linux/Idle/IdleTimeReader.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUpdates/Appcast/AppcastUpdateFramework.hpp"
#include "VorlanexUpdates/VorlanexUpdateFeed.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>

#include <cstdlib>

namespace beamwisp {
namespace {

const Logger& statusLog() {
    static const Logger logger("status-item");
    return logger;
}

}  // namespace

BeamwispAppDelegate::BeamwispAppDelegate(Environment environment)
    : m_environment(std::move(environment)),
      m_clock(m_environment.loop),
      m_alarms(m_environment.loop) {
    startUpdater();
}

// Before launch: the updater on the product's feed, if this build can update itself. The program
// lives in the status area, so an update that a scheduled check finds waits as a badge and a menu
// entry. A download is shown in the file manager.
void BeamwispAppDelegate::startUpdater() {
    using vorlanex::AppcastUpdateFramework;
    vorlanex::VorlanexUpdater::configureShared({
        .makeFramework = AppcastUpdateFramework::factory([this] {
            return AppcastUpdateFramework::Environment{
                .defaults = m_environment.defaults,
                .now = [this] { return m_clock.now(); },
                .appName = QStringLiteral("Beamwisp"),
                .currentVersion = QString::fromLatin1(BuildInfo::shortVersion),
                .downloads =
                    [] {
                        return std::filesystem::path(
                            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString());
                    },
                .reveal =
                    [this](const std::filesystem::path& file) {
                        if (m_files) m_files->showItem(file);
                    },
                // The update window opens once the program shows windows of its own.
                .present = {},
            };
        }),
        .activate = {},
        .hasTaskbarButton = [] { return false; },
    });
    vorlanex::VorlanexUpdater::start(
        vorlanex::VorlanexUpdateFeed::appcastURL("beamwisp", vorlanex::VorlanexUpdateFeed::baseURL()));
}

BeamwispAppDelegate::~BeamwispAppDelegate() {
    willTerminate();
    if (m_environment.actions) m_environment.actions->setModel(nullptr);
}

void BeamwispAppDelegate::didFinishLaunching() {
    // The model, on the computer's services, then its start-up: the first power assertion is
    // applied before anything else is made.
    m_services =
        std::make_unique<KeepAwakeServices>(m_environment.loop, std::move(m_environment.buses), m_environment.sources);
    KeepAwakeSystem system = m_services->system(m_clock, m_environment.mainQueue);
    system.sessionPermit = m_environment.sessionPermit;
    m_model = std::make_unique<KeepAwakeModel>(m_services->assertions(), m_environment.defaults, system);
    m_model->startUp();

    // The agent services are made here, doing nothing yet, so that the control socket hands them
    // the agents' events; they start after the URL handler.
    makeAgentServices();

    makeHUD();

    // Automatic mode on the machine's signals, and the control socket for the command-line tool.
    m_signalProbes = std::make_unique<SystemSignalProbes>(SystemSignalProbes::Surroundings{
        .loop = m_environment.loop,
        .clock = m_clock,
        .systemBus = m_services->systemBus(),
        .sessionBus = m_services->sessionBus(),
        .x11Display = m_environment.sources.x11Display,
        .calendarStore = m_environment.calendarStore,
        .roots = DeviceProbes::Roots{.sys = m_environment.sources.sysRoot},
    });
    m_signalSources = std::make_unique<AutomationSources>(AutomationSources::Surroundings{
        m_clock, m_environment.mainQueue, *m_signalProbes, std::string(appIdentifier())});
    m_automation = std::make_unique<AutomationCenter>(
        *m_model, m_environment.defaults,
        AutomationCenter::Surroundings{
            .clock = m_clock,
            .mainQueue = m_environment.mainQueue,
            .loop = m_environment.loop,
            .sources = m_signalSources.get(),
            .agents = m_agentServices.get(),
            .commandLine = &CommandLineControl::shared(),
            .hud = m_hud.get(),
            .controlSocket = AutomationCenter::ControlSocket{m_environment.socketFolder, m_environment.socketPath},
        });
    m_automation->start();
    // The desktop's actions, waiting since launch, act on the model from here on.
    if (m_environment.actions) m_environment.actions->setModel(m_model.get());

    // From here on each URL is carried out as it arrives; those that waited run first, in order.
    m_urlHandler.setPerform([this](const std::string& url) { performURL(url); });

    // The activity log, the agent watch, the away watch, scheduled runs and event hooks.
    m_agentServices->start(*m_model);

    attachClosedLid();

    // The status item. Without a status area the program goes on serving the socket.
    if (m_environment.shellBus) {
        m_keepAwakeWhile = std::make_unique<KeepAwakeWhileService>(KeepAwakeWhileService::Surroundings{
            .model = *m_model,
            .loop = m_environment.loop,
            .clock = m_clock,
            .defaults = m_environment.defaults,
            .sessionBus = *m_environment.shellBus,
            .center = [this] { return m_automation.get(); },
            .engine = [this]() -> QQmlEngine& { return viewEngine(); },
        });
        StatusItemController::Options options;
        options.tone = m_environment.panelTone;
        options.quit = m_environment.quit;
        options.agents = &m_agentServices->agents();
        options.updater = &vorlanex::VorlanexUpdater::shared();
        options.hud = m_hud.get();
        options.keepAwakeWhile = &m_keepAwakeWhile->menu();
        options.registration = [told = false](StatusNotifierItem::Registration registration) mutable {
            if (registration != StatusNotifierItem::Registration::noWatcher || told) return;
            told = true;
            statusLog().notice("No status area on this desktop: the status item is not shown. The beamwisp "
                               "command still works.");
        };
        m_statusItem = std::make_unique<StatusItemController>(*m_model, m_clock, *m_environment.shellBus,
                                                              m_environment.loop, std::move(options));
        if (auto published = m_statusItem->publish(); !published)
            statusLog().error("The status item could not be served: {}",
                              {LogValue::publicText(published.error().description())});
        m_panelTone = std::make_unique<PanelToneWatch>(*m_environment.shellBus, [this](PanelTone tone) {
            if (m_statusItem) m_statusItem->setPanelTone(tone);
        });
    } else {
        statusLog().notice("No session bus: the status item is not shown. The beamwisp command still works.");
    }

    // The widget's link, over the shared suite and the session bus; one per process.
    if (!WidgetBridge::current() && m_environment.widgetDefaults && m_environment.shellBus) {
        m_widgetBridge = std::make_unique<WidgetBridge>(
            *m_model, *m_environment.widgetDefaults,
            WidgetBridge::Surroundings{m_clock, m_environment.mainQueue, *m_environment.shellBus});
    }

    // Kept drives; one service per process.
    if (!DriveKeepAliveService::current()) {
        m_mountNotices = std::make_unique<SystemMountNotices>(m_environment.loop);
        m_drives = std::make_unique<DriveKeepAliveService>(
            *m_model, m_environment.defaults,
            DriveKeepAliveService::Surroundings{m_clock, m_environment.mainQueue, VolumeTable(), *m_mountNotices});
    }
    startSessionAlerts();
}

// The heads-up display: a window of its own where the program can place one (X11), else a brief
// notification (Wayland, or no display at all).
void BeamwispAppDelegate::makeHUD() {
    if (qGuiApp && QGuiApplication::platformName() != QLatin1String("wayland"))
        m_hudSurface = std::make_unique<HUDWindow>([this]() -> QQmlEngine& { return viewEngine(); });
    else if (m_services->notifications())
        m_hudSurface = std::make_unique<HUDNotification>(*m_services->notifications());
    if (m_hudSurface) m_hud = std::make_unique<HUDPresenter>(*m_hudSurface, m_clock);
}

// The one engine of the program's views, made when the first view is.
QQmlEngine& BeamwispAppDelegate::viewEngine() {
    if (!m_viewEngine) {
        m_viewEngine = std::make_unique<QQmlEngine>();
        m_viewEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_viewEngine->addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                       new vorlanex::VorlanexSymbolProvider);
    }
    return *m_viewEngine;
}

// Closed-lid mode: the helper set up through systemd and reached on its socket, the lid as logind
// sees it. Without a system bus the helper reads as unavailable and the lid as unknown.
void BeamwispAppDelegate::attachClosedLid() {
    const ClosedLidHelperIdentity identity{std::string(appIdentifier())};
    Bus* system = m_services->systemBus();
    m_helperRegistration = std::make_shared<SystemdHelperRegistration>(system, identity.socketUnitName());
    if (system) m_lid = std::make_unique<LogindEventMonitor>(*system);
    m_closedLid = std::make_unique<ClosedLidController>(
        m_environment.defaults,
        ClosedLidController::Surroundings{
            .clock = m_clock,
            .mainQueue = m_environment.mainQueue,
            .registration = m_helperRegistration,
            .connect =
                [&loop = m_environment.loop, socket = m_environment.helperSocket](std::function<void()> closed) {
                    return std::make_unique<HelperConnection>(loop, socket, std::move(closed));
                },
            .lid = m_lid.get(),
            .notifications = m_services->notifications(),
        });
    m_closedLid->attach(*m_model);
}

// The agents' processes and hooks, the away watch on logind and the screen saver, scheduled runs
// and event hooks on the alarm clock (their dates are times of day, reached however the clock gets
// there), and the activity log in the user's data folder.
void BeamwispAppDelegate::makeAgentServices() {
    const UserContext& user = UserContext::current();
    m_hookRunner = std::make_unique<EndActionRunner>(m_environment.loop, m_services->endActions());
    m_awayEvents = std::make_unique<AwayEventMonitor>(m_services->systemBus(), m_services->sessionBus());
    m_files = std::make_unique<DesktopFileManager>(m_environment.loop, m_services->sessionBus());
    m_agentServices = std::make_unique<AgentServices>(
        m_environment.defaults,
        AgentServices::Surroundings{
            .clock = m_clock,
            .alarms = m_alarms,
            .mainQueue = m_environment.mainQueue,
            .wakes = m_wakes,
            .hookRunner = *m_hookRunner,
            .awayEvents = *m_awayEvents,
            .files = *m_files,
            .sampler = AgentWatch::processTable(),
            .idleTime = &m_services->idleTime(),
            .sampleIdleTime =
                [] {
                    return IdleTimeReader::ownConnections(
                        IdleTimeReader::x11Display([](const char* name) { return std::getenv(name); }));
                },
            .notifications = m_services->notifications(),
        },
        AgentServices::Stores{
            .activity = std::make_shared<ActivityStore>(ActivityStore::defaultDirectory(), user.calendar()),
            .hookInstaller = AgentHookConnections::installer(user.homeFolder(), ApplicationSupport::currentFolder(),
                                                             m_environment.agentTool.string(), user.timeZone()),
        });
}

// The session's notifications and end actions; without a session bus nothing is shown, but a
// session that ends still runs them.
void BeamwispAppDelegate::startSessionAlerts() {
    m_alerts = SessionAlerts::make(*m_model, m_environment.defaults,
                                   SessionAlerts::Surroundings{
                                       .clock = m_alarms,
                                       .mainQueue = m_environment.mainQueue,
                                       .loop = m_environment.loop,
                                       .notifications = m_services->notifications(),
                                       .endActions = m_services->endActions(),
                                   });
    // A click on a notification opens the panel, which this program does not have yet; the quick
    // menu is the status area's to show, not the program's, so the click does nothing for now.
    m_alerts->start();
}

void BeamwispAppDelegate::performURL(const std::string& url) {
    if (!m_model) return;
    const UserContext& user = UserContext::current();
    // A URL the parser refuses is ignored without a word.
    if (const auto command = URLCommand::parse(url, m_clock.now(), user.calendar())) m_model->applyURLCommand(*command);
}

void BeamwispAppDelegate::willTerminate() {
    if (m_terminated) return;
    m_terminated = true;
    m_alerts.reset();
    m_panelTone.reset();
    m_statusItem.reset();
    if (m_automation) m_automation->stop();
    if (m_agentServices) m_agentServices->stop();
    if (m_model) m_model->shutDown();
    if (m_closedLid) m_closedLid->restoreSleep();
}

}  // namespace beamwisp
