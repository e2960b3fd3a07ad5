#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

// What Qt Quick plays: the bridge's easing, sampled at time fractions.
double played(const SoftAnimation& animation, double fraction) {
    return softEasing(animation).valueForProgress(fraction);
}

TEST(SoftAnimationTest, SpringsFollowTheirStepResponseOverTheirSettleDuration) {
    const SoftSpring springs[] = {SoftGlass::Motion::appear, SoftGlass::Motion::selection, SoftGlass::Motion::hover,
                                  SoftGlass::Motion::pop};
    for (const auto& spring : springs) {
        SCOPED_TRACE(testing::Message() << spring.response << " " << spring.dampingFraction);
        const SoftAnimation animation = SoftAnimation::of(spring);
        EXPECT_DOUBLE_EQ(animation.duration, spring.settleDuration());
        EXPECT_LE(animation.pieces.size(), SoftAnimation::maxPieces);
        EXPECT_DOUBLE_EQ(animation.pieces.back().endX, 1);
        EXPECT_DOUBLE_EQ(animation.pieces.back().endY, 1);
        double highest = 0;
        for (int i = 0; i <= 100; ++i) {
            const double fraction = i / 100.0;
            const double exact = i == 100 ? 1 : spring.position(fraction * animation.duration);
            EXPECT_NEAR(played(animation, fraction), exact, 0.005) << "at " << fraction;
            highest = std::max(highest, exact);
        }
        // The last piece closes the few thousandths left at rest onto the target.
        // Under-damped springs pass their target before they come to rest, and so does the easing.
        EXPECT_GT(highest, 1.0);
    }
}

TEST(SoftAnimationTest, TimingCurves) {
    struct Case {
        const char* name;
        SoftMotionCurve curve;
        double duration, quarter, half;
    };
    // (0, 0, 0.58, 1) and (0.42, 0, 0.58, 1) sampled by hand.
    const Case cases[] = {
        {"ease out starts fast", SoftEaseOut{0.12}, 0.12, 0.3781, 0.6846},
        {"ease in-out is symmetric", SoftEaseInOut{0.15}, 0.15, 0.1291, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoftAnimation animation = SoftAnimation::of(c.curve);
        EXPECT_DOUBLE_EQ(animation.duration, c.duration);
        EXPECT_NEAR(played(animation, 0.25), c.quarter, 0.002);
        EXPECT_NEAR(played(animation, 0.5), c.half, 0.002);
        EXPECT_NEAR(played(animation, 1), 1, 1e-9);
    }
}

TEST(SoftAnimationTest, RolesPlayInMillisecondsFromTheBridge) {
    const SoftGlassBridge bridge;
    EXPECT_EQ(bridge.animation(int(SoftMotionRole::hover), false).duration, 470);
    EXPECT_EQ(bridge.animation(int(SoftMotionRole::hover), true).duration, 150);
    EXPECT_EQ(bridge.animation(int(SoftMotionRole::press), false).duration, 120);
    // A role QML cannot name reads as the first one.
    EXPECT_EQ(bridge.animation(42, false).duration, 470);
}

}  // namespace
}  // namespace vorlanex
