/*
 * Runs the linked tests inside a QGuiApplication on Qt's offscreen platform.
 */
#include <gmock/gmock.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
