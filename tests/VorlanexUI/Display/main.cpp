/*
 * Runs the display tests against a virtual X server when Xvfb is installed, and on Qt's offscreen
 * platform otherwise. The chosen display's name stays empty in the second case.
 */
#include "VorlanexUI/Snapshot/AnimationClock.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/VorlanexUI/DisplayTest.hpp"

#include <gmock/gmock.h>

#include <QApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <unistd.h>

// A statically linked QML plugin is registered only if it is imported by name.
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

namespace {

std::string displayName;

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

const std::string& vorlanex::test::testDisplay() { return displayName; }

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Declared before the application, so the X server is still running when the application is
    // destroyed.
    std::optional<beamwisp::test::XvfbDisplay> display;
    // Listing the tests needs no display, so no server is started for it.
    if (!GTEST_FLAG_GET(list_tests) && onPath("Xvfb")) {
        display.emplace();
        displayName = display->name();
        // QApplication picks its platform in its constructor, so the environment has to be set
        // before that.
        qputenv("DISPLAY", QByteArray::fromStdString(displayName));
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    vorlanex::AnimationClock::useBasicRenderLoop();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QApplication application(argc, argv);
    // Animations play only when a test plays them (support/Qml/Animations.hpp).
    vorlanex::AnimationClock animations;
    return RUN_ALL_TESTS();
}
