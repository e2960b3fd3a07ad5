// The time to the first frame of the History tab over 5,000 events against the same tab over an
// empty history: both logs loaded beforehand, the tab made in turn in one window (so a busy
// machine slows both alike), from making its view to the frame that shows it. Prints the median
// of each and their ratio. Usage: history-open <events> <turns>; run under a display
// (bench/history-open.sh).
#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"
#include "BeamwispKit/Power/FakePowerAssertions.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "bench/Timing.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/TemporaryFolder.hpp"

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

namespace {

using namespace beamwisp;

// An activity log over a store of `events` events and a week of spans, loaded.
struct History {
    test::TemporaryFolder folder;
    ManualMainQueue mainQueue;
    test::ManualWallClock clock{Date::fromUnix(1'718'366'400)};
    NotificationCenter center;
    UserDefaults defaults{std::make_unique<InMemoryDefaultsBackend>(), center};
    test::RecordingPowerSource power;
    test::RecordingThermalState thermal;
    test::RecordingClockChanges clockChanges;
    KeepAwakeModel model{std::make_shared<FakePowerAssertions>(), defaults,
                         KeepAwakeSystem{clock, mainQueue, power, thermal, clockChanges}, true};
    std::unique_ptr<ActivityLogModel> log;
    std::unique_ptr<ActivitySettingsTabModel> tab;

    explicit History(int events) {
        auto store =
            std::make_shared<ActivityStore>(folder.path() / "Activity", Calendar(TimeZone::utc(), Locale("en_US")));
        std::vector<ActivityRecord> records;
        for (int i = events; i > 0; --i) {
            const Date at = clock.now().adding(-60.0 * i);
            records.push_back({at, ActivityRecord::Kind::started, "Make " + std::to_string(i % 40), HolderKind::process,
                               std::nullopt});
            if (i % 100 == 0)
                records.push_back({at, ActivityRecord::Kind::span, "", HolderKind::manual, at.adding(3000)});
        }
        store->append(records);
        log = std::make_unique<ActivityLogModel>(store, ActivityLogModel::Surroundings{clock, mainQueue});
        model.startUp();
        log->start(model);
        test::settleTogether(log->fileQueue(), mainQueue);
        tab = std::make_unique<ActivitySettingsTabModel>(*log, clock);
    }
    ~History() { log->stop(); }
};

// Makes the tab in the window and waits for the frame that shows it; milliseconds.
double firstFrame(QQmlEngine& engine, QQuickWindow& window, History& history) {
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/ActivitySettingsTab.qml")));
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(history.tab.get())}}));
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", component.errorString().toUtf8().constData());
        std::exit(1);
    }
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(560, 560));
    QEventLoop wait;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &wait, &QEventLoop::quit);
    window.update();
    wait.exec();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    object.reset();
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: history-open <events> <turns>\n");
        return 2;
    }
    const int events = std::atoi(argv[1]);
    const int turns = std::max(1, std::atoi(argv[2]));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication application(argc, argv);
    auto defaults = UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    vorlanex::VorlanexThemeStore::setShared(&store);
    store.apply();

    History empty(0);
    History full(events);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The symbols come from the icon theme, as in the program.
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider);
    QQuickWindow window;
    window.resize(560, 560);
    window.show();
    firstFrame(engine, window, empty);  // the engine's own first load is not the tab's
    std::vector<double> emptyTimes;
    std::vector<double> fullTimes;
    for (int turn = 0; turn < turns; ++turn) {
        emptyTimes.push_back(firstFrame(engine, window, empty));
        fullTimes.push_back(firstFrame(engine, window, full));
    }
    const double emptyMedian = bench::median(emptyTimes);
    const double fullMedian = bench::median(fullTimes);
    std::printf("empty history: %.2f ms\n%d events: %.2f ms\nratio: %.2f\n", emptyMedian, events, fullMedian,
                fullMedian / emptyMedian);
    vorlanex::VorlanexThemeStore::setShared(nullptr);
    return 0;
}
