#include "Beamwisp/App/BeamwispAppDelegate.hpp"

#include "Beamwisp/Services/RemoteControl/CommandLineControl.hpp"
#include "Beamwisp/Views/AgentViews/AgentLinesSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AwayRecapCardModel.hpp"
#include "Beamwisp/Views/AgentViews/TerminalActivation.hpp"
#include "Beamwisp/Views/HUD/HUDNotification.hpp"
#include "Beamwisp/Views/HUD/HUDWindow.hpp"
#include "Beamwisp/Views/Panel/PanelWindow.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"
#include "BeamwispKit/Remote/URLCommand.hpp"
#include "BuildInfo.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/ApplicationSupport.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Helper/HelperConnection.hpp"
#include "Linux/Idle/IdleTimeReader.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "VorlanexUI/Appearance/PortalAppearanceSource.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUpdates/Appcast/AppcastUpdateFramework.hpp"
#include "VorlanexUpdates/Views/UpdateWindowPresenter.hpp"
#include "VorlanexUpdates/VorlanexUpdateFeed.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <malloc.h>

#include <cstdlib>

namespace beamwisp {
namespace {

// The application object when the program shows windows; absent when it runs without a display,
// as a plain application.
QGuiApplication* guiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

const Logger& statusLog() {
    static const Logger logger("status-item");
    return logger;
}

// One line per start-up and shut-down step, so their order can be read.
const Logger& startupLog() {
    static const Logger logger("startup");
    return logger;
}

}  // namespace

BeamwispAppDelegate::BeamwispAppDelegate(Environment environment)
    : m_environment(std::move(environment)),
      m_panelToneNow(m_environment.panelTone),
      m_clock(m_environment.loop),
      m_alarms(m_environment.loop) {
    startUpdater();
    startupLog().debug("step 0: the updater started");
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
                // The update window, made when a check has something to show.
                .present =
                    [this](vorlanex::UpdateWindowModel& window) {
                        if (auto* windows = updateWindows()) windows->present(window);
                    },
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
    if (vorlanex::VorlanexThemeStore::shared() == m_themeStore.get()) vorlanex::VorlanexThemeStore::setShared(nullptr);
}

void BeamwispAppDelegate::didFinishLaunching() {
    applyTheme();
    startupLog().debug("step 1: the theme applied");

    // The model, on the computer's services, then its start-up: the first power assertion is
    // applied before anything else is made.
    m_services =
        std::make_unique<KeepAwakeServices>(m_environment.loop, std::move(m_environment.buses), m_environment.sources);
    KeepAwakeSystem system = m_services->system(m_clock, m_environment.mainQueue);
    system.sessionPermit = m_environment.sessionPermit;
    m_model = std::make_unique<KeepAwakeModel>(m_services->assertions(), m_environment.defaults, system);
    // The settings window reaches the model through the delegate (model()) once it exists.
    startupLog().debug("step 2: the model made");
    m_model->startUp();
    startupLog().debug("step 3: the model started");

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
    startupLog().debug("step 4: the automation centre started");

    // From here on each URL is carried out as it arrives; those that waited run first, in order.
    m_urlHandler.setPerform([this](const std::string& url) { performURL(url); });
    startupLog().debug("step 5: URLs carried out");

    // The activity log, the agent watch, the away watch, scheduled runs and event hooks.
    m_agentServices->start(*m_model);
    startupLog().debug("step 6: the agent services started");

    attachClosedLid();
    startupLog().debug("step 7: the closed-lid controller attached");
    makeWindows();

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
        options.tone = m_panelToneNow;
        options.quit = m_environment.quit;
        options.agents = &m_agentServices->agents();
        options.updater = &vorlanex::VorlanexUpdater::shared();
        options.hud = m_hud.get();
        if (m_windows) {
            options.showSettings = [this] { showSettings(); };
            options.showAbout = [this] { showAbout(); };
        }
        options.keepAwakeWhile = &m_keepAwakeWhile->menu();
        makePanel();
        options.panel = m_panel.get();
        // Where no status area shows the item, the desktop's notification says so once.
        if (m_windows) m_statusAreaAbsence = std::make_unique<StatusAreaAbsence>(m_clock, m_services->notifications());
        options.registration = [this, told = false](StatusNotifierItem::Registration registration) mutable {
            if (m_statusAreaAbsence) m_statusAreaAbsence->registrationChanged(registration);
            using Registration = StatusNotifierItem::Registration;
            if ((registration != Registration::noWatcher && registration != Registration::noHost) || told) return;
            told = true;
            statusLog().notice("No status area on this desktop: the status item is not shown. The beamwisp "
                               "command still works.");
        };
        m_statusItem = std::make_unique<StatusItemController>(*m_model, m_clock, *m_environment.shellBus,
                                                              m_environment.loop, std::move(options));
        if (auto published = m_statusItem->publish(); !published)
            statusLog().error("The status item could not be served: {}",
                              {LogValue::publicText(published.error().description())});
    } else {
        statusLog().notice("No session bus: the status item is not shown. The beamwisp command still works.");
    }
    startupLog().debug("step 8: the status item made");

    // The widget's link, over the shared suite and the session bus; one per process.
    if (!WidgetBridge::current() && m_environment.widgetDefaults && m_environment.shellBus) {
        m_widgetBridge = std::make_unique<WidgetBridge>(
            *m_model, *m_environment.widgetDefaults,
            WidgetBridge::Surroundings{m_clock, m_environment.mainQueue, *m_environment.shellBus});
    }
    startupLog().debug("step 9: the widget bridge");

    // Kept drives; one service per process.
    if (!DriveKeepAliveService::current()) {
        m_mountNotices = std::make_unique<SystemMountNotices>(m_environment.loop);
        m_drives = std::make_unique<DriveKeepAliveService>(
            *m_model, m_environment.defaults,
            DriveKeepAliveService::Surroundings{m_clock, m_environment.mainQueue, VolumeTable(), *m_mountNotices});
    }
    startupLog().debug("step 10: the drive keep-alive service");

    startHotKeys();
    startupLog().debug("step 11: the hot keys applied");

    startSessionAlerts();
    startupLog().debug("step 12: the session alerts started");

    // The welcome window, on first run, a moment from now. The status area tells at most where the
    // icon was clicked, never where it sits, so the window has no anchor and opens centred.
    if (m_windows) {
        m_windows->welcome().setModel(m_model.get());
        m_windows->welcome().showOnboardingIfNeeded();
    }
    startupLog().debug("step 13: onboarding");
}

// The theme and appearance the user chose, over the desktop's appearance from the settings
// portal, which also sets the tone of the status icon's panel. Without a session bus the
// desktop's appearance stays the default one.
void BeamwispAppDelegate::applyTheme() {
    if (m_environment.shellBus) {
        m_appearancePortal =
            std::make_unique<AppearancePortal>(*m_environment.shellBus, [this](const DesktopAppearance& desktop) {
                m_desktopAppearance.setDesktop(vorlanex::PortalAppearanceSource::appearance(desktop));
                m_panelToneNow = PanelToneWatch::tone(desktop.colorScheme.value_or(0));
                if (m_statusItem) m_statusItem->setPanelTone(m_panelToneNow);
            });
    }
    m_themeStore = std::make_unique<vorlanex::VorlanexThemeStore>(m_environment.defaults, m_desktopAppearance);
    vorlanex::VorlanexThemeStore::setShared(m_themeStore.get());
    m_themeStore->apply();
}

// Global shortcuts: a press toggles the session (and says so) or opens the panel; the saved map
// is registered now and again after each change of the settings.
void BeamwispAppDelegate::startHotKeys() {
    m_hotKeys = std::make_unique<HotKeyCenter>(makeKeyGrabbing(m_environment.loop, m_environment.shortcutDisplay));
    m_hotKeys->onPress = [this](HotKeyTarget target) {
        // A press that comes after the model or the status item is gone does nothing.
        if (!m_model || !m_statusItem || m_terminated) return;
        if (target == HotKeyTarget::openPanel) return showPanel();
        const bool awake = m_model->toggle();
        m_statusItem->showToggleHUD(awake);
    };
    m_hotKeys->apply(m_model->settings().hotKeys);
    followHotKeys();
}

// A change of the settings applies the map again on a later turn of the main loop, once the
// change is complete; the centre registers again only when the map differs.
void BeamwispAppDelegate::followHotKeys() {
    QObject::connect(m_model.get(), &KeepAwakeModel::settingsChanged, m_model.get(), [this] {
        if (m_hotKeysPending) return;
        m_hotKeysPending = true;
        QTimer::singleShot(0, m_model.get(), [this] {
            m_hotKeysPending = false;
            if (m_hotKeys && !m_terminated) m_hotKeys->apply(m_model->settings().hotKeys);
        });
    });
}

void BeamwispAppDelegate::showPanel() {
    if (m_panel && !m_terminated) m_panel->show(std::nullopt, std::nullopt);
}

// The panel under the status item, where the program can show windows.
void BeamwispAppDelegate::makePanel() {
    if (!guiApplication()) return;
    m_panel = std::make_unique<PanelWindow>(PanelWindow::Environment{
        .engine = [this]() -> QQmlEngine& { return viewEngine(); },
        .model = *m_model,
        .clock = m_clock,
        .context = UserContext::current(),
        .explainer = PanelWindow::systemExplainers(m_environment.loop, m_environment.mainQueue, m_clock),
        .files = m_files.get(),
        .agents = &m_agentServices->agents(),
        .updater = &vorlanex::VorlanexUpdater::shared(),
        .agentLines = [this] { return static_cast<QObject*>(agentLines()); },
        .awayRecap = [this] { return static_cast<QObject*>(awayRecap()); },
        .showSettings = [this] { showSettings(); },
        .quit = m_environment.quit,
    });
}

// The update window's host, made with the first window: none without a GUI application.
vorlanex::UpdateWindowPresenter* BeamwispAppDelegate::updateWindows() {
    if (!guiApplication()) return nullptr;
    if (!m_updateWindows)
        m_updateWindows =
            std::make_unique<vorlanex::UpdateWindowPresenter>([this]() -> QQmlEngine& { return viewEngine(); });
    return m_updateWindows.get();
}

AgentLinesSectionModel* BeamwispAppDelegate::agentLines() {
    if (!m_model || !m_agentServices) return nullptr;
    if (!m_agentLines) {
        m_appWindows = std::make_unique<DesktopAppWindows>(m_environment.sources.x11Display);
        m_agentLines =
            std::make_unique<AgentLinesSectionModel>(m_agentServices->agents(), *m_model, m_processes, *m_appWindows);
    }
    return m_agentLines.get();
}

AwayRecapCardModel* BeamwispAppDelegate::awayRecap() {
    if (!m_agentServices) return nullptr;
    if (!m_awayRecap) m_awayRecap = std::make_unique<AwayRecapCardModel>(m_agentServices->away());
    return m_awayRecap.get();
}

// The heads-up display: a window of its own where the program can place one (X11), else a brief
// notification (Wayland, or no display at all).
void BeamwispAppDelegate::makeHUD() {
    if (guiApplication() && QGuiApplication::platformName() != QLatin1String("wayland"))
        m_hudSurface = std::make_unique<HUDWindow>([this]() -> QQmlEngine& { return viewEngine(); },
                                                   m_desktopAppearance, m_environment.loop);
    else if (m_services->notifications())
        m_hudSurface = std::make_unique<HUDNotification>(*m_services->notifications());
    if (m_hudSurface) m_hud = std::make_unique<HUDPresenter>(*m_hudSurface, m_clock);
}

// The settings and About windows, made when first asked for, and the login item they show. Only
// where the program can show windows.
void BeamwispAppDelegate::makeWindows() {
    const UserContext& user = UserContext::current();
    m_loginItem =
        std::make_unique<LoginItem>(std::make_unique<AutostartLoginItem>(AutostartLoginItem::environmentOfThisProcess(
            std::getenv("XDG_CONFIG_HOME"), user.homeFolder(), [this](const std::filesystem::path& folder) {
                if (m_files) m_files->openFolder(folder);
            })));
    LoginItem::setShared(m_loginItem.get());
    if (!guiApplication()) return;
    m_windowRelease = std::make_unique<WindowRelease>(m_clock, [this] { releaseWindowMemory(); });
    m_windowRelease->followApplicationWindows();
    QObject::connect(guiApplication(), &QGuiApplication::applicationStateChanged, m_loginItem.get(),
                     [item = m_loginItem.get()](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) item->refresh();
                     });
    m_windows = std::make_unique<SettingsWindows>(SettingsWindows::Services{
        .engine = [this]() -> QQmlEngine& { return viewEngine(); },
        .defaults = m_environment.defaults,
        .model = *m_model,
        .clock = m_clock,
        .mainQueue = m_environment.mainQueue,
        .loginItem = m_loginItem.get(),
        .themeStore = m_themeStore.get(),
        .hotKeys = [this] { return m_hotKeys.get(); },
        .agents = m_agentServices.get(),
        .closedLid = m_closedLid.get(),
        .notifications = m_services->notifications(),
        .shellBus = m_environment.shellBus,
        .sessionBus = m_services->sessionBus(),
        .calendarStore = m_environment.calendarStore,
        .agentTool = m_environment.agentTool,
    });
}

// What the closed windows held, given back once none has been shown for a while: the panel's and
// the settings window kept hidden for a quick reopening, the compiled views that no window uses
// any more, the scene graphs' caches of the hidden windows, and the heap that their freeing left
// to malloc.
void BeamwispAppDelegate::releaseWindowMemory() {
    if (m_panel) m_panel->release();
    if (m_windows) m_windows->releaseClosedSettings();
    if (m_viewEngine) {
        m_viewEngine->collectGarbage();
        m_viewEngine->trimComponentCache();
    }
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && !quick->isVisible()) quick->releaseResources();
    malloc_trim(0);
}

void BeamwispAppDelegate::showSettings() {
    if (m_model && m_windows) m_windows->showSettings();
}

// On a later turn: the launch that asked is answered first, since it waits only a few seconds and
// making the settings window can take longer.
void BeamwispAppDelegate::launchedAgain() {
    if (!m_statusAreaAbsence || !m_statusAreaAbsence->launchOpensSettings() || !m_model) return;
    QTimer::singleShot(0, m_model.get(), [this] {
        if (!m_terminated) showSettings();
    });
}

void BeamwispAppDelegate::showWelcome() {
    if (m_model && m_windows) m_windows->welcome().showOnboardingWindow();
}

void BeamwispAppDelegate::showAbout() {
    if (m_windows) m_windows->showAbout();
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
    // A click on a notification opens the panel.
    m_alerts->setOpenPanel([this] {
        if (!m_terminated) showPanel();
    });
    m_alerts->start();
}

void BeamwispAppDelegate::performURL(const std::string& url) {
    if (!m_model) return;
    const UserContext& user = UserContext::current();
    // A URL the parser refuses is ignored without a word.
    ++m_urlsPerformed;
    startupLog().debug("URL {} arrived", {LogValue::publicText(std::to_string(m_urlsPerformed))});
    if (const auto command = URLCommand::parse(url, m_clock.now(), user.calendar())) m_model->applyURLCommand(*command);
}

void BeamwispAppDelegate::willTerminate() {
    if (m_terminated) return;
    m_terminated = true;
    m_windowRelease.reset();
    m_alerts.reset();
    m_hotKeys.reset();
    // The panel goes before the agents' models that it shows.
    m_panel.reset();
    m_agentLines.reset();
    m_awayRecap.reset();
    if (m_windows) m_windows->closeSettingsAndAbout();
    m_statusItem.reset();
    if (m_automation) m_automation->stop();
    startupLog().debug("shut-down 1: the automation centre stopped");
    // Only when they were started: the agent watch, the away watch, event hooks, scheduled runs
    // and the activity log, which writes its open span.
    if (m_agentServices) m_agentServices->stop();
    startupLog().debug("shut-down 2: the agent services stopped");
    if (m_model) m_model->shutDown();
    startupLog().debug("shut-down 3: the power assertion released");
    if (m_closedLid) m_closedLid->restoreSleep();
    startupLog().debug("shut-down 4: the closed-lid helper asked to restore sleep");
}

}  // namespace beamwisp
