// From a click on the status item to the panel's first frame, against showing the least QML
// window of the same size, in turn in one process (so a busy machine slows both alike): the panel
// is opened as a click opens it, a fresh one each time (in the window the last opening kept), and
// closed again; the baseline is a new window with one rectangle. Prints the median of each and their ratio. Usage:
// panel-open <turns>; run under a display (bench/panel-open.sh).
#include "Beamwisp/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Panel/PanelWindow.hpp"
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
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
    panel.close();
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel-open <turns>\n");
        return 2;
    }
    const int turns = std::max(1, std::atoi(argv[1]));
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
    // The engine's own first loads are neither's.
    QSize size;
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
    vorlanex::VorlanexThemeStore::setShared(nullptr);
    return 0;
}
