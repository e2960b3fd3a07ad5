#include "widget/WispShape.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

// Whether two paths trace the same points, up to rounding.
void expectSamePath(const QPainterPath& a, const QPainterPath& b) {
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a.elementAt(i).x, b.elementAt(i).x, 1e-9);
        EXPECT_NEAR(a.elementAt(i).y, b.elementAt(i).y, 1e-9);
        EXPECT_EQ(a.elementAt(i).type, b.elementAt(i).type);
    }
}

TEST(WispShapeTest, GridIsCentredScaledByTheShorterSideAndGrowsUpwards) {
    // 36 x 18: s = 1, so the grid spans x 9 to 27 and the whole height, y flipped.
    const QTransform grid = WispShape::gridTransform(QRectF(0, 0, 36, 18));
    EXPECT_EQ(grid.map(QPointF(0, 0)), QPointF(9, 18));
    EXPECT_EQ(grid.map(QPointF(18, 18)), QPointF(27, 0));
    // An offset rectangle moves the grid with it; a tall one centres it vertically.
    EXPECT_EQ(WispShape::gridTransform(QRectF(10, 20, 36, 72)).map(QPointF(0, 0)), QPointF(10, 20 + 36 + 18));
    EXPECT_EQ(WispShape::gridTransform(QRectF(10, 20, 36, 72)).map(QPointF(18, 18)), QPointF(46, 20 + 18));

    const QRectF body = WispShape{WispShape::Part::body}.path(QRectF(0, 0, 36, 18)).boundingRect();
    EXPECT_NEAR(body.left(), 9 + 7.85, 1e-9);
    EXPECT_NEAR(body.width(), 2.3, 1e-9);
    EXPECT_NEAR(body.top(), 18 - 12.8, 1e-9);  // the bar's top in the grid, y up
    EXPECT_NEAR(body.bottom(), 18 - 2.8, 1e-9);
}

TEST(WispShapeTest, AntennaeAndWingsAreMirroredAboutTheCentreLine) {
    const QRectF square(0, 0, 18, 18);
    for (const auto part : {WispShape::Part::antennae, WispShape::Part::wings}) {
        SCOPED_TRACE(static_cast<int>(part));
        const QPainterPath path = WispShape{part}.path(square);
        // The mirror about x = 9 draws the same shape.
        const QTransform mirror(-1, 0, 0, 1, 18, 0);
        const QPainterPath mirrored = mirror.map(path);
        EXPECT_TRUE(mirrored.boundingRect() == path.boundingRect());
        EXPECT_NEAR(path.boundingRect().center().x(), 9, 1e-9);
    }
    // The left antenna's tip at grid (5.4, 16.9), the right one's at (12.6, 16.9).
    const QPainterPath antennae = WispShape{WispShape::Part::antennae}.path(square);
    EXPECT_TRUE(antennae.contains(QPointF(5.6, 18 - 16.7)));
    EXPECT_TRUE(antennae.contains(QPointF(12.4, 18 - 16.7)));
    EXPECT_FALSE(antennae.contains(QPointF(9, 18 - 16.7)));
}

TEST(WispShapeTest, WingsSpreadIsHeldAtAFifth) {
    expectSamePath(WispShape::wingsPath(0), WispShape::wingsPath(0.2));
    expectSamePath(WispShape::wingsPath(-3), WispShape::wingsPath(0.2));
    // Half open: every point half as far from the centre line as fully open, heights unchanged.
    const QPainterPath open = WispShape::wingsPath(1);
    const QPainterPath half = WispShape::wingsPath(0.5);
    ASSERT_EQ(open.elementCount(), half.elementCount());
    for (int i = 0; i < open.elementCount(); ++i) {
        EXPECT_NEAR(half.elementAt(i).x - 9, (open.elementAt(i).x - 9) / 2, 1e-9);
        EXPECT_NEAR(half.elementAt(i).y, open.elementAt(i).y, 1e-9);
    }
    // The upper wing starts at (8, 11.5) and ends its first curve at (1.3, 12.9), after its two
    // control points: the reverse of the order in which the points are listed in the design.
    EXPECT_EQ(QPointF(open.elementAt(0)), QPointF(8, 11.5));
    EXPECT_EQ(QPointF(open.elementAt(1)), QPointF(5.8, 12.9));
    EXPECT_EQ(QPointF(open.elementAt(3)), QPointF(1.3, 12.9));
}

}  // namespace
}  // namespace beamwisp
