#include "VorlanexUI/Glass/SoftSquircle.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlanex {
namespace {

TEST(SoftSquircleTest, CornerReach) {
    struct Case {
        const char* name;
        SoftSquircle shape;
        double reach, control;
    };
    const double circleControl = 1 - 0.5522847;  // the quarter circle's cubic, from the corner
    const Case cases[] = {
        {"room for the continuous corner", {200, 100, 16}, 16 * 1.528, 16 * (8 * (1 - 1 / std::sqrt(2.0)) - 1.528) / 3},
        // A radius of half the height: the ends are half circles.
        {"a capsule's ends are round", {120, 26, 13}, 13, 13 * circleControl},
        {"a radius past half the height is a capsule", {120, 26, 40}, 13, 13 * circleControl},
        {"no radius, square corners", {50, 50, 0}, 0, 0},
        {"nothing to draw", {0, 0, 10}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.shape.cornerReach(), c.reach, 1e-9);
        EXPECT_NEAR(c.shape.cornerControl(), c.control, 1e-4);
    }
}

TEST(SoftSquircleTest, InsetKeepsCornersConcentric) {
    const SoftSquircle shape{100, 60, 16};
    const SoftSquircle inner = shape.inset(0.25);
    EXPECT_DOUBLE_EQ(inner.width, 99.5);
    EXPECT_DOUBLE_EQ(inner.height, 59.5);
    EXPECT_DOUBLE_EQ(inner.radius, 15.75);
    const SoftSquircle outer = shape.inset(-1);
    EXPECT_DOUBLE_EQ(outer.width, 102);
    EXPECT_DOUBLE_EQ(outer.radius, 17);
    EXPECT_DOUBLE_EQ(shape.inset(20).radius, 0);
    EXPECT_DOUBLE_EQ(shape.inset(40).height, 0);
}

TEST(SoftSquircleTest, SvgPathOfACapsule) {
    // A 10 × 4 capsule at (0.5, 0.5): quarter circles (control points 0.5523 radii along the
    // tangents) and no straight side edges.
    EXPECT_EQ(SoftSquircle({10, 4, 2}).svgPath(0.5, 0.5),
              "M 2.5 0.5 L 8.5 0.5 C 9.605 0.5 10.5 1.395 10.5 2.5 L 10.5 2.5 C 10.5 3.605 9.605 4.5 8.5 4.5 "
              "L 2.5 4.5 C 1.395 4.5 0.5 3.605 0.5 2.5 L 0.5 2.5 C 0.5 1.395 1.395 0.5 2.5 0.5 Z");
}

}  // namespace
}  // namespace vorlanex
