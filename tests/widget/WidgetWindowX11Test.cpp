#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "support/Linux/FakeCompositor.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ScreenBackdrop.hpp"
#include "widget/WidgetWindow.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace beamwisp {
namespace {

// The widget's card shown over a window of one colour, the application not running.
struct ShownWidget {
    ShownWidget() {
        backdrop.setGeometry(0, 0, 400, 300);
        backdrop.show();
    }
    bool show() {
        if (!widget.ready()) return false;
        widget.window().setPosition(40, 40);
        widget.window().show();
        return test::eventually([&] { return widget.window().isExposed(); });
    }
    // Just inside the window's corner, outside the card's rounded edge; the card's top edge
    // halfway along, where only its surface is drawn.
    QPoint corner() { return widget.window().geometry().topLeft() + QPoint(2, 2); }
    QPoint edge() { return widget.window().geometry().topLeft() + QPoint(WidgetWindow::side / 2, 2); }

    test::ScreenBackdrop backdrop;
    QtEventLoop loop;
    KeepAwakeWidgetView view{{Date::fromUnix(1'718'366'400), WidgetSnapshot::notRunning()}};
    WidgetWindow widget{view, loop};
};

// Without a compositing manager the window is opaque in the card's colour and cut to its rounded
// corners: what lies below shows there, never black.
TEST(WidgetWindowX11Test, WithoutACompositorTheCornersShowWhatIsBelow) {
    ShownWidget shown;
    ASSERT_TRUE(shown.show());
    EXPECT_FALSE(shown.widget.seeThrough().composited());
    EXPECT_LE(shown.widget.window().format().alphaBufferSize(), 0);
    EXPECT_FALSE(shown.widget.window().mask().isEmpty());
    EXPECT_TRUE(test::eventually([&] { return test::shownAt(shown.corner()) == test::ScreenBackdrop::colour; }));
    EXPECT_TRUE(test::eventually([&] { return test::shownAt(shown.edge()) == shown.view.background().rgb(); }))
        << QColor::fromRgb(test::shownAt(shown.edge())).name().toStdString();
}

// Where a compositing manager runs, the window has an alpha channel and no shape.
TEST(WidgetWindowX11Test, WithACompositorTheWindowIsSeeThrough) {
    const test::FakeCompositor compositor(std::getenv("DISPLAY"));
    ShownWidget shown;
    ASSERT_TRUE(shown.show());
    EXPECT_TRUE(shown.widget.seeThrough().composited());
    EXPECT_EQ(shown.widget.window().format().alphaBufferSize(), 8);
    EXPECT_TRUE(shown.widget.window().mask().isEmpty());
}

}  // namespace
}  // namespace beamwisp
