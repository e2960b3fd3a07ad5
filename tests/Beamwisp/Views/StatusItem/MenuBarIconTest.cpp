#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"
#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

using namespace beamwisp;

namespace {

// Ten pixels to the unit: the 22 x 18 icon sits in a 220 x 220 square, 20 pixels from its top.
constexpr int kSide = 220;
constexpr double kScale = 10;

QPoint pixelAt(double x, double y) {
    return {static_cast<int>(std::floor(x * kScale)), static_cast<int>(std::floor(200 - y * kScale))};
}

int alphaAt(const QImage& image, double x, double y) { return qAlpha(image.pixel(pixelAt(x, y))); }

QImage drawn(MenuBarIconState state, double spread = 1) {
    return MenuBarIcon::render(state, spread, PanelTone::light, kSide);
}

// A point of the wisp's design in icon units.
QPointF wispPoint(double x, double y) { return IconGeometry::iconTransform().map(QPointF(x, y)); }

TEST(MenuBarIconTest, CacheKeys) {
    struct Case {
        const char* name;
        MenuBarIconState state;
        double spread;
        const char* key;
    };
    const Case cases[] = {
        {"a whole spread keeps its decimal point", MenuBarIconState::awake, 1, "awake-1.0"},
        {"the folded frame", MenuBarIconState::automatic, 0.55, "automatic-0.55"},
        {"shortest form", MenuBarIconState::idle, 0.1, "idle-0.1"},
        {"paused", MenuBarIconState::paused, 1, "paused-1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuBarIcon::cacheKey(c.state, c.spread), c.key);
    }
}

TEST(MenuBarIconTest, EachLookIsDrawnOnce) {
    const QImage& first = MenuBarIcon::image(MenuBarIconState::awake, 0.55, PanelTone::dark, 22);
    EXPECT_EQ(&first, &MenuBarIcon::image(MenuBarIconState::awake, 0.55, PanelTone::dark, 22));
    EXPECT_NE(&first, &MenuBarIcon::image(MenuBarIconState::awake, 0.55, PanelTone::light, 22));
    EXPECT_NE(&first, &MenuBarIcon::image(MenuBarIconState::awake, 1, PanelTone::dark, 22));
}

TEST(MenuBarIconTest, WingsAreMirroredAboutTheBody) {
    for (double spread : {1.0, 0.55, 0.2}) {
        SCOPED_TRACE(spread);
        const QPainterPath wings = IconGeometry::wingsPath(spread);
        EXPECT_NEAR(wings.boundingRect().center().x(), 9, 1e-9);
        for (double x = 0; x <= 18; x += 0.37)
            for (double y = 2; y <= 14; y += 0.41) ASSERT_EQ(wings.contains({x, y}), wings.contains({18 - x, y}));
    }
    // Squeezed halfway, the wings span half their width about x = 9.
    EXPECT_NEAR(IconGeometry::wingsPath(0.5).boundingRect().width(),
                IconGeometry::wingsPath(1).boundingRect().width() / 2, 1e-9);
}

TEST(MenuBarIconTest, SpreadsBelowTheMinimumDrawLikeIt) {
    EXPECT_EQ(drawn(MenuBarIconState::awake, 0.1), drawn(MenuBarIconState::awake, 0.2));
    EXPECT_NE(drawn(MenuBarIconState::awake, 0.2), drawn(MenuBarIconState::awake, 0.55));
}

// Which parts each look fills: the inside of the upper left wing, the bulb, the bottom of the
// light arc, and a point level with the lamp on its left, where an arc drawn over the top
// instead of through the bottom would pass.
TEST(MenuBarIconTest, LooksOfTheStates) {
    struct Case {
        const char* name;
        MenuBarIconState state;
        bool wingsFilled, bulb, lightBelow;
    };
    const Case cases[] = {
        {"idle: all outlines, no light", MenuBarIconState::idle, false, false, false},
        {"awake: filled wings, lit lamp", MenuBarIconState::awake, true, true, true},
        {"automatic: outlined wings, lit lamp", MenuBarIconState::automatic, false, true, true},
        {"paused: outlines, no light", MenuBarIconState::paused, false, false, false},
    };
    const QPointF wingInside = wispPoint(4, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = drawn(c.state);
        EXPECT_EQ(alphaAt(image, wingInside.x(), wingInside.y()) == 255, c.wingsFilled);
        EXPECT_EQ(alphaAt(image, 18.3, 9.7) == 255, c.bulb);
        EXPECT_EQ(alphaAt(image, 18.3, 10.4 - 4.1) > 128, c.lightBelow);
        EXPECT_EQ(alphaAt(image, 18.3 - 4.1, 10.4), 0);
        // The body is always filled.
        const QPointF body = wispPoint(9, 8);
        EXPECT_EQ(alphaAt(image, body.x(), body.y()), 255);
    }
}

// The slash stands off from the drawing: along it, a band on either side is cleared of what idle
// draws there, and the slash itself is ink.
TEST(MenuBarIconTest, PausedSlashHasAClearMargin) {
    const QImage paused = drawn(MenuBarIconState::paused);
    const QImage idle = drawn(MenuBarIconState::idle);
    const QLineF slash(IconGeometry::slashStart, IconGeometry::slashEnd);
    const QPointF normal = QLineF(slash).normalVector().unitVector().p2() - slash.p1();
    int clearedInk = 0;
    for (double t = 0.1; t <= 0.9; t += 0.01) {
        const QPointF onSlash = slash.pointAt(t);
        EXPECT_EQ(alphaAt(paused, onSlash.x(), onSlash.y()), 255) << t;
        for (double side : {-1.2, 1.2}) {
            const QPointF beside = onSlash + side * normal;
            EXPECT_EQ(alphaAt(paused, beside.x(), beside.y()), 0) << t;
            if (alphaAt(idle, beside.x(), beside.y()) > 0) ++clearedInk;
        }
    }
    EXPECT_GT(clearedInk, 0) << "the slash should cross something that idle draws";
}

TEST(MenuBarIconTest, InkReadsOnThePanel) {
    const QPointF body = wispPoint(9, 8);
    const QPoint pixel = pixelAt(body.x(), body.y());
    EXPECT_EQ(MenuBarIcon::render(MenuBarIconState::idle, 1, PanelTone::dark, kSide).pixel(pixel),
              qRgba(255, 255, 255, 255));
    EXPECT_EQ(MenuBarIcon::render(MenuBarIconState::idle, 1, PanelTone::light, kSide).pixel(pixel),
              qRgba(0, 0, 0, 255));
}

}  // namespace
