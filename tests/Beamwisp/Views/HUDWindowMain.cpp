#include "VorlanexUI/Snapshot/AnimationClock.hpp"
#include "support/Linux/XvfbDisplay.hpp"

#include <gmock/gmock.h>

#include <QApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(BeamwispPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

// The heads-up window on a real X server of its own, as the program runs it on X11.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    const beamwisp::test::XvfbDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    vorlanex::AnimationClock::useBasicRenderLoop();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    // The program is a QApplication, which the test helpers of Qt Test take it for once Qt Widgets
    // is linked.
    QApplication application(argc, argv);
    // Animations play only when a test plays them (support/Qml/Animations.hpp).
    vorlanex::AnimationClock animations;
    return RUN_ALL_TESTS();
}
