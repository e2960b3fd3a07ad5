// Frame time of a sheet of 24 glass cards and 4 glass panels against the same sheet drawn with
// plain rectangles: both sheets in one window, shown in turn, each frame drawn in full
// (continuous updates, no vertical sync). Prints the median frame time of each and their ratio.
// Usage: glass-sheet <frames per turn> <turns>; run under a display (bench/glass-sheet.sh).
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include "Foundation/UserDefaults.hpp"
#include "bench/Timing.hpp"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A statically linked QML plugin registers its types only when imported by this macro; without it
// the sheets' "import Vorlanex" would find no module.
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

namespace {

// `%1` is the card, `%2` the panel.
constexpr const char* sheet = R"(
import QtQuick
import Vorlanex
Rectangle {
    width: 900; height: 700
    color: "#e9e9e6"
    Grid {
        x: 20; y: 20; columns: 6; spacing: 24
        Repeater { model: 24; delegate: %1 }
    }
    Row {
        x: 20; y: 520; spacing: 24
        Repeater { model: 4; delegate: %2 }
    }
}
)";
constexpr const char* glassCard = "SoftGlassCard { width: 120; height: 100; VorlanexText { text: \"Card\" } }";
constexpr const char* glassPanel =
    "SoftGlassPanel { radius: 22; width: 190; height: 140; VorlanexText { x: 12; y: 12; text: \"Panel\" } }";
constexpr const char* plainCard = "Rectangle { width: 120; height: 100; radius: 16; color: \"white\"; "
                                  "border.width: 0.5; border.color: \"#14000000\"; VorlanexText { x: 12; y: 12; "
                                  "text: \"Card\" } }";
constexpr const char* plainPanel = "Rectangle { width: 190; height: 140; radius: 22; color: \"#ebf6f6f5\"; "
                                   "border.width: 0.5; border.color: \"#14000000\"; VorlanexText { x: 12; y: 12; "
                                   "text: \"Panel\" } }";

// Both placeholders are filled in one arg call, so a percent sign followed by a digit inside a
// card's QML would not be replaced in turn. The item comes back without a visual parent and draws
// nothing until main puts it in the window.
QQuickItem* make(QQmlEngine& engine, const char* card, const char* panel) {
    QQmlComponent component(&engine);
    component.setData(QString::fromUtf8(sheet).arg(QString::fromUtf8(card), QString::fromUtf8(panel)).toUtf8(), QUrl());
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", component.errorString().toUtf8().constData());
        std::exit(1);
    }
    return item;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glass-sheet <frames per turn> <turns>\n");
        return 64;
    }
    const int frames = std::atoi(argv[1]);
    const int turns = std::atoi(argv[2]);
    // Windows take the default format when they are created, so this comes before any exists.
    // Waiting for vertical sync would round both sheets up to the refresh interval, about 16.7 ms
    // at 60 Hz, and pull the ratio towards 1.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication application(argc, argv);

    auto defaults = beamwisp::UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store(*defaults, desktop);
    vorlanex::VorlanexThemeStore::setShared(&store);
    store.apply();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    QQuickWindow window;
    window.resize(900, 700);
    QQuickItem* sheets[] = {make(engine, glassCard, glassPanel), make(engine, plainCard, plainPanel)};
    for (QQuickItem* item : sheets) {
        item->setParentItem(window.contentItem());
        item->setVisible(false);
    }
    window.show();

    // Indexed like sheets: 0 holds the glass times, 1 the plain ones.
    std::vector<double> times[2];
    int sheetShown = 0;
    int frame = -1;  // the first frame of a turn draws the change of sheet, and is not counted
    int turn = 0;
    QElapsedTimer clock;
    // Even turns show the glass sheet and odd ones the plain. Hiding comes before showing, so the
    // first call, where both indexes are 0, still ends with the sheet visible.
    const auto startTurn = [&] {
        sheets[sheetShown]->setVisible(false);
        sheetShown = turn % 2;
        sheets[sheetShown]->setVisible(true);
        frame = -1;
    };
    // The window as context object brings the handler to its own thread even when a render thread
    // emits the signal, so the counters need no lock. With 3 frames per turn, frame goes from -1
    // to 3 over four swaps, and the last three are recorded.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (frame >= 0) times[sheetShown].push_back(clock.nsecsElapsed() / 1e6);
        if (++frame == frames) {
            // A turn shows one sheet, so 5 turns on the command line make 10 here, five for each.
            if (++turn == 2 * turns) {
                application.quit();
                return;
            }
            startTurn();
        }
        // Restarted after the bookkeeping, which therefore stays out of the next time. The scene
        // is static, so without the update no further frame would be drawn and the loop would
        // never quit.
        clock.start();
        window.update();
    });
    startTurn();
    application.exec();

    const double glass = bench::median(times[0]);
    const double plain = bench::median(times[1]);
    std::printf("%-44s %8.3f ms\n%-44s %8.3f ms\n%-44s %8.2f (goal at most 3)\n",
                "glass sheet (24 cards, 4 panels), median", glass, "plain rectangles, median", plain, "ratio",
                glass / plain);
    // The store is a local of main, so the shared pointer is cleared before it is destroyed.
    vorlanex::VorlanexThemeStore::setShared(nullptr);
    return 0;
}
