#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Beamwisp/Views/HUD/HUDWindow.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Linux/FakeCompositor.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ScreenBackdrop.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace beamwisp {
namespace {

using test::ScreenBackdrop;
using test::shownAt;

// The heads-up display's engine, with the symbols it draws.
struct HUDEngine {
    HUDEngine() {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }
    QQmlEngine engine;
};

// Over a window that shows its colour, once the display has faded in (its fade played on the test clock).
struct ShownHUD {
    ShownHUD() {
        below.setGeometry(0, 0, 640, 480);
        below.show();
    }
    bool show() {
        hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
        if (!hud.window() || !test::eventually([&] { return hud.window()->isExposed(); })) return false;
        test::playAnimations(std::chrono::milliseconds(HUDWindow::fadeInMilliseconds));
        return hud.root()->opacity() == 1;
    }
    // The window's corner, outside the card's rounded edge, and the middle of the card.
    QPoint corner() const { return hud.window()->geometry().topLeft() + QPoint(33, 25); }
    QPoint middle() const { return hud.window()->geometry().center(); }
    // The card is drawn in its middle: neither black nor what lies below.
    bool drawn() const {
        const QColor shown = QColor::fromRgb(shownAt(middle()));
        return shown.lightness() > 20 && shown.rgb() != QColor(ScreenBackdrop::colour).rgb();
    }

    ScreenBackdrop below;
    HUDEngine engines;
    QtEventLoop loop;
    const vorlanex::AppearanceEnvironment appearance;
    HUDWindow hud{[this]() -> QQmlEngine& { return engines.engine; }, appearance, loop};
};

// Under a real X server: the display stands over a focused window, takes the focus from nobody,
// and a click on it lands on the window below.
TEST(HUDWindowX11Test, NeverTakesFocusAndLetsClicksThrough) {
    ScreenBackdrop below;
    below.setGeometry(0, 0, 640, 480);
    below.show();
    below.requestActivate();
    ASSERT_TRUE(test::eventually([&] { return below.isExposed() && QGuiApplication::focusWindow() == &below; }));

    HUDEngine engines;
    QtEventLoop loop;
    const vorlanex::AppearanceEnvironment appearance;
    HUDWindow hud([&engines]() -> QQmlEngine& { return engines.engine; }, appearance, loop);
    hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
    QQuickWindow* window = hud.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::eventually([&] { return window->isExposed(); }));
    // It fades in from nothing to full over its fade time, drawn dark though nothing here is: the
    // first window of the program sets up its appearance as well as any later one.
    EXPECT_EQ(hud.root()->opacity(), 0);
    test::playAnimations(std::chrono::milliseconds(HUDWindow::fadeInMilliseconds));
    EXPECT_EQ(hud.root()->opacity(), 1);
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

// Without a compositing manager an alpha channel would show black: the window is opaque in the
// card's surface colour and cut to the card, so what lies below shows around it.
TEST(HUDWindowX11Test, WithoutACompositorTheCardIsCutOutAndNothingIsBlack) {
    ShownHUD shown;
    ASSERT_TRUE(shown.show());
    ASSERT_NE(shown.hud.seeThrough(), nullptr);
    EXPECT_FALSE(shown.hud.seeThrough()->composited());
    EXPECT_TRUE(test::eventually([&] { return shownAt(shown.corner()) == ScreenBackdrop::colour; }));
    EXPECT_TRUE(shown.drawn()) << QColor::fromRgb(shownAt(shown.middle())).name().toStdString();
}

// A compositing manager that comes gets a see-through window; when it goes, the window is made
// again, opaque and cut to its shape, and shown as it was: drawn, each time it is made again.
TEST(HUDWindowX11Test, FollowsTheCompositingManagerAsItComesAndGoes) {
    ShownHUD shown;
    ASSERT_TRUE(shown.show());
    SeeThroughWindow* seeThrough = shown.hud.seeThrough();
    EXPECT_FALSE(seeThrough->composited());

    auto compositor = std::make_unique<test::FakeCompositor>(std::getenv("DISPLAY"));
    ASSERT_TRUE(test::eventually([&] { return seeThrough->composited(); }));
    EXPECT_TRUE(shown.hud.window()->isVisible());
    EXPECT_EQ(shown.hud.window()->format().alphaBufferSize(), 8);
    EXPECT_TRUE(shown.hud.window()->mask().isEmpty());
    EXPECT_TRUE(test::eventually([&] { return shown.drawn(); }));

    compositor.reset();
    ASSERT_TRUE(test::eventually([&] { return !seeThrough->composited(); }));
    EXPECT_TRUE(shown.hud.window()->isVisible());
    EXPECT_LE(shown.hud.window()->format().alphaBufferSize(), 0);
    EXPECT_FALSE(shown.hud.window()->mask().isEmpty());
    EXPECT_TRUE(test::eventually([&] { return shownAt(shown.corner()) == ScreenBackdrop::colour; }));
    EXPECT_TRUE(test::eventually([&] { return shown.drawn(); }));
}

}  // namespace
}  // namespace beamwisp
