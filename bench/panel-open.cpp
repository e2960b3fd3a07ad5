// From a click on the status item to the panel's first frame, against showing the least QML
// window of the same size, in turn in one process (so a busy machine slows both alike): the panel
// is opened as a click opens it, a fresh one each time in the window the program keeps for its
// life, and closed again; the baseline is a new window with one rectangle. Prints the median of
// each, their ratio, and what the kept hidden window holds in resident memory.
// Usage: panel-open <turns> [variant]; run under a display (bench/panel-open.sh). Variants, for
// comparison: "let-go" makes a new window for each opening (the window let go on closing);
// "released" keeps the window but lets its graphics and scene graph go on closing.
// panel-open first panel|minimal <width>x<height> times one first opening in a new process.
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/Panel/PanelWindow.hpp"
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

enum class Variant { kept, released, letGo };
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
    const std::string chosen = argc == 3 ? argv[2] : "kept";
    if ((argc != 2 && argc != 3 && !first) || (chosen != "kept" && chosen != "released" && chosen != "let-go")) {
        std::fprintf(stderr, "usage: panel-open <turns> [kept|released|let-go]\n"
                             "       panel-open first panel|minimal <width>x<height>\n");
        return 2;
    }
    if (chosen == "released") variant = Variant::released;
    if (chosen == "let-go") variant = Variant::letGo;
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
    QSize size;
    if (first) {
        const bool ofPanel = std::strcmp(argv[2], "panel") == 0;
        if (std::sscanf(argv[3], "%dx%d", &size.rwidth(), &size.rheight()) != 2) return 2;
        std::printf("%.2f\n", ofPanel ? openPanel(panel, clock, size) : openMinimal(engine, size));
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        return 0;
    }
    // The engine's own first loads are neither's.
    openPanel(panel, clock, size);
    openMinimal(engine, size);
    std::vector<double> panelTimes;
    std::vector<double> minimalTimes;
    for (int turn = 0; turn < turns; ++turn) {
        minimalTimes.push_back(openMinimal(engine, size));
        panelTimes.push_back(openPanel(panel, clock, size));
    }
    const double minimalMedian = bench::median(minimalTimes);
    const double panelMedian = bench::median(panelTimes);
    std::printf("minimal QML window %dx%d: %.2f ms\npanel: %.2f ms\nratio: %.2f (goal at most 2)\n", size.width(),
                size.height(), minimalMedian, panelMedian, panelMedian / minimalMedian);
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
