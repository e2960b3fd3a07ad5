// From a click on the status item to the panel's first frame, against showing the least QML
// window of the same size, in turn in one process (so a busy machine slows both alike): the panel
// is opened as a click opens it, a fresh one each time in the window the program keeps between
// openings, and closed again; the baseline is a new window with one rectangle. Prints the median of
// each, their ratio, and what the kept hidden window holds in resident memory.
// Usage: panel-open <turns> [variant]; run under a display (bench/panel-open.sh). Variants, for
// comparison: "let-go" makes a new window for each opening (the window let go on closing, as the
// program lets it go once no window has been shown for a while);
// "released" keeps the window but lets its graphics and scene graph go on closing. "settings"
// times the settings window instead, opened as its menu entry opens it and closed as a window
// manager's close button closes it.
// panel-open first panel|settings|minimal <width>x<height> times one first opening in a new
// process.
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/Panel/PanelWindow.hpp"
#include "Beamwisp/Views/SettingsWindow/SettingsWindows.hpp"
#include "BeamwispKit/Power/FakePowerAssertions.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "bench/Timing.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"
#include "support/Linux/RecordingSystemServices.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(BeamwispPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexUpdatesPlugin)

namespace {

using namespace beamwisp;

// Runs the events until the window has drawn a frame.
void waitForFrame(QQuickWindow& window) {
    QEventLoop wait;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &wait, &QEventLoop::quit);
    wait.exec();
}

// Lets deferred deletions happen, so one turn's window is gone before the next.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

enum class Variant { kept, released, letGo, settings };
Variant variant = Variant::kept;

// The resident memory of this process in kilobytes, after giving back what malloc holds free.
long residentKilobytes() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Opens the panel as a click at the top of the screen does; milliseconds to its first frame.
double openPanel(PanelWindow& panel, test::ManualWallClock& clock, QSize& size) {
    clock.advance(1);  // past the guard against reopening
    QElapsedTimer timer;
    timer.start();
    panel.toggle(HUDAnchor{640, 0, 24, 24});
    if (!panel.isShown()) {
        std::fprintf(stderr, "the panel did not open\n");
        std::exit(1);
    }
    waitForFrame(*panel.window());
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    size = panel.window()->size();
    QQuickWindow* window = panel.window();
    panel.close();
    settle();
    if (variant == Variant::released) {
        window->setPersistentGraphics(false);
        window->setPersistentSceneGraph(false);
        window->releaseResources();
    }
    if (variant == Variant::letGo) delete window;
    settle();
    return elapsed;
}

// The one window of this process that is shown; nullptr when none is.
QQuickWindow* shownWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) return quick;
    return nullptr;
}

// Opens the settings window as its menu entry does; milliseconds to its first frame.
double openSettings(SettingsWindows& windows, QSize& size) {
    QElapsedTimer timer;
    timer.start();
    windows.showSettings();
    QQuickWindow* window = shownWindow();
    if (!window) {
        std::fprintf(stderr, "the settings window did not open\n");
        std::exit(1);
    }
    waitForFrame(*window);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    size = window->size();
    window->close();
    settle();
    return elapsed;
}

// Shows a new window of that size with one rectangle; milliseconds to its first frame.
double openMinimal(QQmlEngine& engine, QSize size) {
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#262866\" }", QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) std::exit(1);
    auto window = std::make_unique<QQuickWindow>();
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setGeometry(QRect(QPoint(488, 24), size));
    item->setParentItem(window->contentItem());
    item->setSize(size);
    window->show();
    waitForFrame(*window);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    item.reset();
    window.reset();
    settle();
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const bool first = argc == 4 && std::strcmp(argv[1], "first") == 0;
    const std::string chosen = first ? argv[2] : argc == 3 ? argv[2] : "kept";
    const bool known = first ? chosen == "panel" || chosen == "settings" || chosen == "minimal"
                             : chosen == "kept" || chosen == "released" || chosen == "let-go" || chosen == "settings";
    if ((argc != 2 && argc != 3 && !first) || !known) {
        std::fprintf(stderr, "usage: panel-open <turns> [kept|released|let-go|settings]\n"
                             "       panel-open first panel|settings|minimal <width>x<height>\n");
        return 2;
    }
    if (chosen == "released") variant = Variant::released;
    if (chosen == "let-go") variant = Variant::letGo;
    if (chosen == "settings") variant = Variant::settings;
    const int turns = first ? 0 : std::max(1, std::atoi(argv[1]));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication application(argc, argv);
    auto settings = UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*settings, desktop};
    vorlanex::VorlanexThemeStore::setShared(&store);
    store.apply();

    const FixedUserContext user(Date::fromUnix(1'718'366'400), TimeZone::utc(), Locale("en_GB"));
    ManualMainQueue mainQueue;
    test::ManualWallClock clock{user.now()};
    NotificationCenter center;
    UserDefaults defaults{std::make_unique<InMemoryDefaultsBackend>(), center};
    test::RecordingPowerSource power;
    test::RecordingThermalState thermal;
    test::RecordingClockChanges clockChanges;
    KeepAwakeModel model{std::make_shared<FakePowerAssertions>(), defaults,
                         KeepAwakeSystem{clock, mainQueue, power, thermal, clockChanges}, true};
    model.startUp();
    mainQueue.drain();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The symbols come from the icon theme, as in the program.
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider);
    PanelWindow panel(PanelWindow::Environment{
        .engine = [&engine]() -> QQmlEngine& { return engine; },
        .model = model,
        .clock = clock,
        .context = user,
    });
    // The settings window over the services a program without a status area, agents or
    // closed-lid mode has; the login item reads an autostart folder that is never there.
    LoginItem loginItem(std::make_unique<AutostartLoginItem>(AutostartLoginItem::Environment{
        .configHome = "/nonexistent", .appID = "org.beamwisp.Beamwisp", .program = std::nullopt, .openFolder = {}}));
    std::unique_ptr<SettingsWindows> settingsWindows;
    if (chosen == "settings")
        settingsWindows = std::make_unique<SettingsWindows>(SettingsWindows::Services{
            .engine = [&engine]() -> QQmlEngine& { return engine; },
            .defaults = defaults,
            .model = model,
            .clock = clock,
            .mainQueue = mainQueue,
            .loginItem = &loginItem,
            .themeStore = &store,
            .hotKeys = [] { return nullptr; },
            .calendarStore = {},
            .agentTool = {},
        });
    const std::string name = chosen == "settings" ? "settings window" : "panel";
    const auto open = [&](QSize& size) {
        return settingsWindows ? openSettings(*settingsWindows, size) : openPanel(panel, clock, size);
    };
    QSize size;
    if (first) {
        if (std::sscanf(argv[3], "%dx%d", &size.rwidth(), &size.rheight()) != 2) return 2;
        std::printf("%.2f\n", chosen == "minimal" ? openMinimal(engine, size) : open(size));
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        return 0;
    }
    // The engine's own first loads are neither's.
    open(size);
    openMinimal(engine, size);
    std::vector<double> openedTimes;
    std::vector<double> minimalTimes;
    for (int turn = 0; turn < turns; ++turn) {
        minimalTimes.push_back(openMinimal(engine, size));
        openedTimes.push_back(open(size));
    }
    const double minimalMedian = bench::median(minimalTimes);
    const double openedMedian = bench::median(openedTimes);
    std::printf("minimal QML window %dx%d: %.2f ms\n%s: %.2f ms\nratio: %.2f (goal at most 2)\n", size.width(),
                size.height(), minimalMedian, name.c_str(), openedMedian, openedMedian / minimalMedian);
    if (variant == Variant::kept) {
        const long kept = residentKilobytes();
        delete panel.window();
        settle();
        const long without = residentKilobytes();
        std::printf("resident, closed: %ld kB with the window kept, %ld kB with it let go: the kept window %ld kB\n",
                    kept, without, kept - without);
    }
    vorlanex::VorlanexThemeStore::setShared(nullptr);
    return 0;
}
