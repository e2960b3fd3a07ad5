#include "support/Linux/XvfbDisplay.hpp"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(BeamwispWidgetPlugin)

// The widget's window on an X server of its own, with and without a compositing manager.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    const beamwisp::test::XvfbDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
