#include "VorlanexUI/Snapshot/AnimationClock.hpp"

#include <gmock/gmock.h>

#include <QApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BeamwispPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexUpdatesPlugin)

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vorlanex::AnimationClock::useBasicRenderLoop();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    // The program is a QApplication, which the test helpers of Qt Test take it for once Qt Widgets
    // is linked.
    QApplication application(argc, argv);
    // Animations play only when a test plays them (support/Qml/Animations.hpp).
    vorlanex::AnimationClock animations;
    return RUN_ALL_TESTS();
}
