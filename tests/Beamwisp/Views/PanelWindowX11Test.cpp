#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Beamwisp/Views/Panel/PanelWindow.hpp"
#include "Beamwisp/Views/StatusItem/StatusItemController.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/FakeStatusWatcher.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/StatusItemReader.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ItemsNamed.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <future>
#include <string>

namespace beamwisp {
namespace {

// The status item served on a private session bus, taken by a stand-in status area, and the panel
// it opens, on a real X server: clicks come as the desktop sends them, focus moves for real.
class PanelWindowX11Test : public test::KeepAwakeModelFixture {
protected:
    PanelWindowX11Test() {
        started();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        bus.attach(loop);
        panel = std::make_unique<PanelWindow>(PanelWindow::Environment{
            .engine = [this]() -> QQmlEngine& { return engine; },
            .model = *model,
            .clock = clock,
            .context = user.context(),
        });
        StatusItemController::Options options;
        options.panel = panel.get();
        controller = std::make_unique<StatusItemController>(*model, clock, bus, loop, options);
        EXPECT_TRUE(controller->publish().has_value());
        EXPECT_TRUE(watcher.waitUntil([](const auto& items) { return !items.empty(); }));
    }

    // A click on the item, as the status area sends it, while this thread goes on serving it.
    void click(const char* which, int x, int y) {
        const std::string service = watcher.registered().at(0).service;
        auto sent = std::async(std::launch::async, [this, service, which, x, y] {
            Bus client = session.connect();
            test::StatusItemReader reader(client, service);
            if (std::string(which) == "middle")
                reader.secondaryActivate(x, y);
            else
                reader.activate(x, y);
        });
        ASSERT_TRUE(
            test::eventually([&] { return sent.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
        sent.get();
        settle();
    }

    test::PrivateBus session;
    Bus bus = session.connect();
    QtEventLoop loop;
    test::FakeStatusWatcher watcher{session};
    QQmlEngine engine;
    std::unique_ptr<PanelWindow> panel;
    std::unique_ptr<StatusItemController> controller;
};

// Opened where the status area says the click was: centred on it, above it at the bottom of the
// screen; then another window takes the focus and the panel is gone; a click right after that
// does not bring it back, one 0.3 s later does, and a middle click closes it.
TEST_F(PanelWindowX11Test, OpensAtTheClickClosesWithTheFocusAndKeepsItsGuard) {
    EXPECT_FALSE(controller->item().itemIsMenu());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int x = screen.center().x();
    const int y = screen.bottom() - 20;
    click("left", x, y);
    ASSERT_TRUE(panel->isShown());
    QQuickWindow* window = panel->window();
    ASSERT_TRUE(test::eventually([&] { return window->isExposed() && window->isActive(); }));
    const QRect frame = window->geometry();
    EXPECT_EQ(frame, PanelWindow::frame(frame.size(), HUDAnchor{double(x), double(y), 0, 0}, screen));
    EXPECT_NEAR(frame.center().x(), x, 1);
    EXPECT_LT(frame.bottom(), y);
    EXPECT_EQ(frame.width(), 304);
    EXPECT_GT(frame.height(), 200);
    // The keys reach the panel: Escape closes it.
    ASSERT_NE(panel->view(), nullptr);
    EXPECT_TRUE(panel->view()->hasActiveFocus());

    QRasterWindow other;
    other.setGeometry(0, 0, 200, 200);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(test::eventually([&] { return !panel->isShown(); }));
    EXPECT_TRUE(test::eventually([&] { return QGuiApplication::focusWindow() == &other; }));

    // Within the guard a click (the one that took the focus away, say) opens nothing.
    // A click is answered once handled, and what it opens is open by then (see the last one).
    click("left", x, y);
    EXPECT_FALSE(panel->isShown());
    clock.advance(0.25);
    click("left", x, y);
    EXPECT_FALSE(panel->isShown());
    clock.advance(0.06);
    click("left", x, y);
    ASSERT_TRUE(panel->isShown());
    ASSERT_TRUE(test::eventually([&] { return panel->window()->isActive(); }));

    click("middle", x, y);
    EXPECT_FALSE(panel->isShown());
}

// Each opening is a new panel in the one window, kept hidden between openings however long;
// closing it clears the open editor, and an editor asked for opens with it.
TEST_F(PanelWindowX11Test, EveryOpeningIsFreshAndClosingClearsTheEditor) {
    panel->show(PanelFocus::custom, HUDAnchor{400, 10, 20, 20});
    ASSERT_TRUE(panel->isShown());
    EXPECT_EQ(model->panelFocus(), PanelFocus::custom);
    // Under the item's frame.
    const QRect frame = panel->window()->geometry();
    EXPECT_EQ(frame, PanelWindow::frame(frame.size(), HUDAnchor{400, 10, 20, 20},
                                        QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_GE(frame.top(), 30);
    QPointer<QQuickItem> first = panel->view();
    QPointer<QQuickWindow> window = panel->window();
    panel->close();
    EXPECT_FALSE(model->panelFocus());
    ASSERT_TRUE(test::eventually([&] { return first.isNull(); }));
    EXPECT_FALSE(window->isVisible());
    clock.advance(3600);
    settle();
    panel->toggle(std::nullopt);
    ASSERT_TRUE(panel->isShown());
    EXPECT_NE(panel->view(), first.data());
    EXPECT_EQ(panel->window(), window.data());
    EXPECT_TRUE(window->isVisible());
    panel->close();
    EXPECT_FALSE(window.isNull());
}

// The kept window goes when released while closed, never while shown; the next opening makes a
// new one, which shows and takes the focus as the first did.
TEST_F(PanelWindowX11Test, AReleasedWindowIsMadeAnewAtTheNextOpening) {
    panel->show(std::nullopt, HUDAnchor{400, 10, 20, 20});
    QPointer<QQuickWindow> first = panel->window();
    ASSERT_TRUE(test::eventually([&] { return first->isExposed(); }));
    panel->release();
    EXPECT_EQ(panel->window(), first.data());
    EXPECT_TRUE(panel->isShown());

    panel->close();
    panel->release();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(panel->window(), nullptr);

    clock.advance(1);
    panel->toggle(std::nullopt);
    ASSERT_TRUE(panel->isShown());
    ASSERT_NE(panel->window(), nullptr);
    ASSERT_TRUE(test::eventually([&] { return panel->window()->isExposed() && panel->window()->isActive(); }));
    EXPECT_TRUE(panel->view()->hasActiveFocus());
    panel->close();
}

// Where an item of the panel is on the screen.
QRect panelItemOnScreen(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()))
        .translated(item.window()->position())
        .toAlignedRect();
}

// A session and fourteen rules on the test's small screen (640 × 480), more than the panel can
// show: it keeps inside the screen under its item with its header and footer in view, and the
// wheel and the keys scroll its content to the last reason; a control that takes the focus
// scrolls into view.
TEST_F(PanelWindowX11Test, ATallPanelKeepsItsFooterOnScreenAndScrollsToItsLastReason) {
    model->start(AwakeDuration::minutes(30));
    for (int rule = 0; rule < 14; ++rule) addRule("rule:" + std::to_string(rule));
    panel->show(std::nullopt, HUDAnchor{300, 0, 24, 24});
    QQuickWindow* window = panel->window();
    ASSERT_TRUE(test::eventually([&] { return window->isExposed() && window->isActive(); }));
    window->grabWindow();  // laid out as for a frame
    QQuickItem* view = panel->view();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->geometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.y() << " " << frame.height();
    EXPECT_EQ(frame.top(), 24);
    EXPECT_LT(frame.height(), view->implicitHeight());
    EXPECT_EQ(view->height(), frame.height());
    for (const char* name : {"settings", "quit"}) {
        SCOPED_TRACE(name);
        QQuickItem* button = view->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(frame.contains(panelItemOnScreen(*button)));
    }

    auto* scroller = view->findChild<QQuickItem*>(QStringLiteral("scroller"));
    ASSERT_NE(scroller, nullptr);
    const auto removes = test::itemsNamed(view, QStringLiteral("remove"));
    ASSERT_EQ(removes.size(), 15);
    // Whether the item shows whole in the scrolling part.
    const auto inView = [&](const QQuickItem* item) {
        window->grabWindow();
        return panelItemOnScreen(*scroller).contains(panelItemOnScreen(*item));
    };
    EXPECT_TRUE(inView(removes.front()));
    EXPECT_FALSE(inView(removes.back()));

    // A turn of the wheel over the content scrolls it down.
    const QPointF over = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
    QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window, &wheel);
    test::playAnimations(std::chrono::seconds(2));
    EXPECT_GT(scroller->property("contentY").toDouble(), 0);

    // End shows the last reason, with the footer still in view; Home the first again.
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_TRUE(inView(removes.back()));
    EXPECT_TRUE(frame.contains(panelItemOnScreen(*view->findChild<QQuickItem*>(QStringLiteral("quit")))));
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_TRUE(inView(removes.front()));
    EXPECT_FALSE(inView(removes.back()));
    // The keyboard focus on the last reason's button brings it into view.
    removes.back()->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(removes.back()));
    panel->close();
}

TEST(PanelPlacementTest, FramesByAnchorAndScreen) {
    struct Case {
        const char* name;
        std::optional<HUDAnchor> at;
        QRect frame;
        QSize size = QSize(304, 500);
        QRect screen = QRect(0, 0, 1280, 800);
    };
    const Case cases[] = {
        {"under an item at the top", HUDAnchor{600, 0, 24, 24}, QRect(460, 24, 304, 500)},
        {"above a point at the bottom", HUDAnchor{8, 782, 0, 0}, QRect(4, 282, 304, 500)},
        {"kept inside on the right", HUDAnchor{1270, 10, 0, 0}, QRect(972, 10, 304, 500)},
        {"no anchor: top right", std::nullopt, QRect(972, 4, 304, 500)},
        // Taller than the screen: never past its area, and never over the item where one side has
        // room enough; the panel scrolls the rest.
        {"too tall for under an item at the top", HUDAnchor{600, 0, 24, 24}, QRect(460, 24, 304, 772), {304, 900}},
        {"too tall for above a point at the bottom", HUDAnchor{8, 782, 0, 0}, QRect(4, 4, 304, 778), {304, 900}},
        {"too tall for under a laptop's item",
         HUDAnchor{1100, 0, 24, 24},
         QRect(960, 24, 304, 740),
         {304, 900},
         QRect(0, 0, 1366, 768)},
        {"too tall either side: the roomier", HUDAnchor{0, 420, 24, 24}, QRect(4, 4, 304, 416), {304, 900}},
        {"too tall without an anchor", std::nullopt, QRect(972, 4, 304, 792), {304, 900}},
        {"too little room either side: over the item",
         HUDAnchor{0, 200, 24, 24},
         QRect(4, 4, 304, 412),
         {304, 900},
         QRect(0, 0, 1280, 420)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = PanelWindow::frame(c.size, c.at, c.screen);
        EXPECT_EQ(frame, c.frame);
        // The frame of a frame is itself, so that placing the panel again moves nothing.
        EXPECT_EQ(PanelWindow::frame(frame.size(), c.at, c.screen), frame);
    }
}

}  // namespace
}  // namespace beamwisp
