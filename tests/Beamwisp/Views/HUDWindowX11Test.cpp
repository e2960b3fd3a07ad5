#include "Beamwisp/HUD/HUDWindow.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Qml/Eventually.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QTest>

namespace beamwisp {
namespace {

// A plain window that counts the presses it gets from the X server.
class Below final : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Under a real X server: the display stands over a focused window, takes the focus from nobody,
// and a click on it lands on the window below.
TEST(HUDWindowX11Test, NeverTakesFocusAndLetsClicksThrough) {
    Below below;
    below.setGeometry(0, 0, 640, 480);
    below.show();
    below.requestActivate();
    ASSERT_TRUE(test::eventually([&] { return below.isExposed() && QGuiApplication::focusWindow() == &below; }));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    const vorlanex::AppearanceEnvironment appearance;
    HUDWindow hud([&engine]() -> QQmlEngine& { return engine; }, appearance);
    hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
    QQuickWindow* window = hud.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::eventually([&] { return window->isExposed(); }));
    // It fades in fully, drawn dark though nothing here is: the first window of the program sets
    // up its appearance as well as any later one.
    EXPECT_TRUE(test::eventually([&] { return hud.root()->opacity() == 1; }));
    auto* title = hud.root()->findChild<QQuickItem*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(title));
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->dark());

    EXPECT_EQ(QGuiApplication::focusWindow(), &below);
    EXPECT_FALSE(window->isActive());

    // Low in the middle of the screen, as the placement says.
    const QRect frame = window->geometry();
    EXPECT_NEAR(frame.x() + frame.width() / 2.0, 320, 1);
    const QPoint card = frame.center();
    const QStringList click = {QStringLiteral("mousemove"), QString::number(card.x()), QString::number(card.y()),
                               QStringLiteral("click"), QStringLiteral("1")};
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), click), 0);
    EXPECT_TRUE(test::eventually([&] { return below.presses == 1; }));
    EXPECT_EQ(QGuiApplication::focusWindow(), &below);
}

}  // namespace
}  // namespace beamwisp
