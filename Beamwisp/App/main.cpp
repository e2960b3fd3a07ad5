#include "Beamwisp/App/BeamwispAppDelegate.hpp"
#include "Beamwisp/App/SingleInstance.hpp"
#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Beamwisp/Services/Loop/QtMainQueue.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"
#include "BeamwispKit/Remote/RemoteSocket.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Calendar/LoadedCalendarStore.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "Linux/Log/JournalSink.hpp"
#include "Linux/Modules/ModulePath.hpp"
#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(BeamwispPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

using namespace beamwisp;

namespace {

const Logger& appLog() {
    static const Logger logger("app");
    return logger;
}

constexpr const char* usage = "Usage: Beamwisp [beamwisp:URL…]\n"
                              "Keeps your computer awake for as long as something needs it. Lives in the tray;\n"
                              "the beamwisp command controls it from a terminal.\n"
                              "\n"
                              "  beamwisp:URL   carry out a beamwisp: URL (beamwisp://start?minutes=30)\n"
                              "  --help         show this text\n"
                              "  --version      show the version\n";

// --help and --version answer and end the program before anything starts; nothing else is an
// option.
std::optional<int> answerOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return EXIT_SUCCESS;
        }
        if (argument == "--version") {
            std::fputs("Beamwisp " BEAMWISP_VERSION "\n", stdout);
            return EXIT_SUCCESS;
        }
    }
    return std::nullopt;
}

// The socket that systemd opens for the closed-lid helper. BEAMWISP_HELPER_SOCKET names another
// (a test's); the helper is still accepted only when root serves it.
std::filesystem::path helperSocket(const std::string& appID) {
    if (const char* chosen = std::getenv("BEAMWISP_HELPER_SOCKET"); chosen && *chosen) return chosen;
    return std::filesystem::path("/run") / ClosedLidHelperIdentity(appID).helperBundleID() / "helper.sock";
}

// The beamwisp program that the agents' hooks run: the one installed beside this program, or the
// build tree's when this is the program that the build tree made.
std::filesystem::path agentTool() {
    std::error_code unreadable;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", unreadable);
    return AgentHookConnections::toolPath(program, BEAMWISP_BUILD_PROGRAM, BEAMWISP_BUILD_TOOL);
}

// With a display the program can show windows, so it runs as a widgets application (its folder and
// application choosers are dialogs of the toolkit's widgets); without one (a bare session, a
// server) it stays a plain one and its heads-up display is a notification.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        auto application = std::make_unique<QApplication>(argc, argv);
        // The program lives in the tray: closing its last window (settings, the process picker, the
        // update window, a chooser) leaves it running.
        QApplication::setQuitOnLastWindowClosed(false);
        return application;
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

std::vector<std::string> launchURLs(int argc, char** argv) {
    std::vector<std::string> urls;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("beamwisp:")) urls.emplace_back(argv[i]);
    return urls;
}

// SIGTERM and SIGINT end the program the way Quit does. They are blocked before any thread
// starts, so every thread inherits the mask, and read on the main loop from a signalfd.
UniqueFd blockTerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    return UniqueFd(::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK));
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = answerOption(argc, argv)) return *answered;
    installSystemLogging([](const char* name) { return std::getenv(name); });
    const UniqueFd signals = blockTerminationSignals();
    const auto application = makeApplication(argc, argv);
    // The help links the menus list are this program's.
    vorlanex::VorlanexAppIdentity::configure("beamwisp", "Beamwisp");
    QtEventLoop loop;
    MainQueue::setShared(std::make_shared<QtMainQueue>());
    const std::vector<std::string> urls = launchURLs(argc, argv);
    const std::string appID(appIdentifier());

    // One copy per session: a later one hands its URLs to the first and leaves; one launched
    // without any is the desktop's way back to the program.
    BeamwispAppDelegate* running = nullptr;
    std::optional<Bus> shellBus;
    if (auto opened = Bus::openUser()) shellBus = std::move(*opened);
    BusSlot application_;
    if (shellBus) {
        const auto outcome = SingleInstance::claim(
            *shellBus, appID, urls,
            [&running](const std::vector<std::string>& handed) {
                if (!running) return;
                if (handed.empty()) running->launchedAgain();
                for (const auto& url : handed) running->urlHandler().handle(url);
            },
            application_);
        if (outcome == SingleInstance::Outcome::forwarded) return EXIT_SUCCESS;
        if (outcome == SingleInstance::Outcome::failed) {
            appLog().error("Beamwisp is already running but did not answer.");
            return EXIT_FAILURE;
        }
    }

    // The desktop's actions are served from now on; calls wait until the model runs.
    SystemWallClock actionsClock(loop);
    std::optional<ActionsService> actions;
    if (shellBus) {
        actions.emplace(ActionsService::Surroundings{actionsClock, *shellBus});
        if (auto published = actions->publish(); !published)
            appLog().error("The desktop actions could not be served: {}",
                           {LogValue::publicText(published.error().description())});
    }

    const UserContext& user = UserContext::current();
    const auto socketPath = RemoteSocket::path(std::getenv("XDG_DATA_HOME"), user.homeFolder());
    // Without a session bus the socket is the only sign of another copy.
    if (!shellBus && socketPath && RemoteControlServer::isServedElsewhere(*socketPath)) {
        appLog().notice("Beamwisp is already running.");
        return EXIT_SUCCESS;
    }

    const auto configFolder = UserDefaults::configFolder(std::getenv("XDG_CONFIG_HOME"), user.homeFolder());
    const auto defaults = UserDefaults::suite(appID, configFolder);
    const auto widgetDefaults = UserDefaults::suite(WidgetShared::appGroup(appID), configFolder);
    BeamwispAppDelegate::Environment environment{
        loop,
        MainQueue::shared(),
        *defaults,
        KeepAwakeServices::openBuses(),
        KeepAwakeServices::systemSources(),
        shellBus ? &*shellBus : nullptr,
        RemoteSocket::directory(std::getenv("XDG_DATA_HOME"), user.homeFolder()),
        socketPath,
        PanelTone::dark,
        [] { QCoreApplication::quit(); },
        configFolder / (appID + ".session-restorable"),
        widgetDefaults.get(),
        helperSocket(appID),
        actions ? &*actions : nullptr,
        [] { return loadCalendarStore(modulePath(BEAMWISP_CALENDAR_MODULE)); },
        agentTool(),
        shortcutDisplay(std::getenv("DISPLAY"), std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY")),
    };
    BeamwispAppDelegate delegate(std::move(environment));
    running = &delegate;
    for (const auto& url : urls) delegate.urlHandler().handle(url);
    if (shellBus) shellBus->attach(loop);

    std::unique_ptr<EventLoop::Watch> signalWatch;
    if (signals) {
        signalWatch = loop.watch(signals.get(), POLLIN, [&signals](short) {
            signalfd_siginfo info;
            while (::read(signals.get(), &info, sizeof info) == sizeof info) {}
            QCoreApplication::quit();
        });
    }

    delegate.didFinishLaunching();
    const int status = QCoreApplication::exec();
    delegate.willTerminate();
    return status;
}
