#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Beamwisp/Views/HUD/HUDWindow.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Linux/FakeCompositor.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/Eventually.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace beamwisp {
namespace {

// A plain window in one colour that counts the presses it gets from the X server.
class Below final : public QRasterWindow {
public:
    static constexpr QRgb colour = 0xff3f7fbf;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(colour)); }
};

// The heads-up display's engine, with the symbols it draws.
struct HUDEngine {
    HUDEngine() {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }
    QQmlEngine engine;
};

// What the X server shows at a point of the screen (no compositor: what is drawn there).
QRgb shownAt(QPoint point) {
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0);
}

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

    Below below;
    HUDEngine engines;
    QtEventLoop loop;
    const vorlanex::AppearanceEnvironment appearance;
    HUDWindow hud{[this]() -> QQmlEngine& { return engines.engine; }, appearance, loop};
};

// Under a real X server: the display stands over a focused window, takes the focus from nobody,
// and a click on it lands on the window below.
TEST(HUDWindowX11Test, NeverTakesFocusAndLetsClicksThrough) {
    Below below;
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
    EXPECT_TRUE(test::eventually([&] { return shownAt(shown.corner()) == Below::colour; }));
    const QColor middle = QColor::fromRgb(shownAt(shown.middle()));
    EXPECT_GT(middle.lightness(), 20) << middle.name().toStdString();
    EXPECT_NE(middle.rgb(), QColor(Below::colour).rgb());
}

// A compositing manager that comes gets a see-through window; when it goes, the window is made
// again, opaque and cut to its shape, and shown as it was.
TEST(HUDWindowX11Test, FollowsTheCompositingManagerAsItComesAndGoes) {
    auto compositor = std::make_unique<test::FakeCompositor>(std::getenv("DISPLAY"));
    ShownHUD shown;
    ASSERT_TRUE(shown.show());
    SeeThroughWindow* seeThrough = shown.hud.seeThrough();
    EXPECT_TRUE(seeThrough->composited());
    EXPECT_EQ(shown.hud.window()->format().alphaBufferSize(), 8);
    EXPECT_TRUE(shown.hud.window()->mask().isEmpty());

    compositor.reset();
    ASSERT_TRUE(test::eventually([&] { return !seeThrough->composited(); }));
    EXPECT_TRUE(shown.hud.window()->isVisible());
    EXPECT_LE(shown.hud.window()->format().alphaBufferSize(), 0);
    EXPECT_FALSE(shown.hud.window()->mask().isEmpty());
    EXPECT_TRUE(test::eventually([&] { return shownAt(shown.corner()) == Below::colour; }));
}

}  // namespace
}  // namespace beamwisp
