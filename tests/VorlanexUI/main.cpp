/*
 * Runs the UI tests without a display. The platform, graphics API, render loop and control style
 * are set before the application is made, because Qt settles them as it starts up.
 */
#include "VorlanexUI/Snapshot/AnimationClock.hpp"

#include <gmock/gmock.h>

#include <QApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module has to be imported by name, or its types aren't found.
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    vorlanex::AnimationClock::useBasicRenderLoop();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QApplication application(argc, argv);
    // Animations play only when a test plays them (support/Qml/Animations.hpp).
    vorlanex::AnimationClock animations;
    return RUN_ALL_TESTS();
}
