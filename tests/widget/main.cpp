/*
 * Runs the tests on Qt's offscreen platform, set before QGuiApplication is constructed because
 * that chooses the platform.
 */
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BeamwispWidgetPlugin)

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
