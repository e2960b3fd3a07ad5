#include "VorlanexUI/Glass/SoftHoverEffect.hpp"
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

TEST(SoftHoverEffectTest, Looks) {
    struct Case {
        const char* name;
        SoftHoverEffect effect;
        bool hovering, enabled, dark, contrast, reduceMotion;
        bool hasWash;
        double washOpacity, scale;
    };
    const Case cases[] = {
        {"lift beyond 2 % is held at 1.02", SoftHoverLift{1.5}, true, true, false, false, false, false, 0, 1.02},
        {"lift never shrinks", SoftHoverLift{0.9}, true, true, false, false, false, false, 0, 1},
        {"not hovered", SoftHoverLift{1.02}, false, true, false, false, false, false, 0, 1},
        {"disabled under the pointer: nothing", SoftHoverLiftAndFill{1.02, 8}, true, false, false, false, false, true,
         0, 1},
        {"fill shows its wash but does not scale", SoftHoverFill{13}, true, true, false, false, false, true, 1, 1},
        {"reduce motion: no lift", SoftHoverLift{1.02}, true, true, false, false, true, false, 0, 1},
        {"reduce motion: the wash still shows", SoftHoverLiftAndFill{1.02, 8}, true, true, true, false, true, true, 1,
         1},
        {"lift and fill", SoftHoverLiftAndFill{1.01, 8}, true, true, true, true, false, true, 1, 1.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoftHoverLook look = softHoverLook(c.effect, c.hovering, c.enabled, c.dark, c.contrast, c.reduceMotion);
        EXPECT_EQ(look.hasWash, c.hasWash);
        EXPECT_DOUBLE_EQ(look.washOpacity, c.washOpacity);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
    }
}

// The wash is the hover fill of the scheme: 0.12 white (dark), 0.10 black (light), +0.06 with
// increased contrast; its radius is the effect's.
TEST(SoftHoverEffectTest, WashIsTheHoverFill) {
    for (const bool dark : {false, true})
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(testing::Message() << "dark " << dark << " contrast " << contrast);
            const SoftHoverLook look = softHoverLook(SoftHoverFill{13}, false, true, dark, contrast, false);
            EXPECT_EQ(look.wash, SoftGlass::fill(SoftFillRole::hover, dark, contrast));
            EXPECT_DOUBLE_EQ(look.washRadius, 13);
        }
    EXPECT_NEAR(softHoverLook(SoftHoverFill{4}, true, true, true, true, false).wash.opacity, 0.18, 1e-9);
    EXPECT_NEAR(softHoverLook(SoftHoverFill{4}, true, true, false, true, false).wash.opacity, 0.16, 1e-9);
}

}  // namespace
}  // namespace vorlanex
