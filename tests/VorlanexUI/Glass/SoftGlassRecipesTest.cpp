#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vorlanex {
namespace {

constexpr double tolerance = 1e-9;

void expectColour(const SoftRGBA& actual, const SoftRGBA& expected) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.opacity, expected.opacity, tolerance);
}

TEST(SoftRGBATest, HexTakesTheLowest24Bits) {
    const SoftRGBA green = SoftRGBA::hex(0x34C759, 1);
    EXPECT_EQ(green, (SoftRGBA{52.0 / 255, 199.0 / 255, 89.0 / 255, 1}));
    EXPECT_EQ(SoftRGBA::hex(0xFF34C759, 1), green);
    EXPECT_EQ(SoftRGBA::hex(0x01000000, 0.5), (SoftRGBA{0, 0, 0, 0.5}));
    EXPECT_EQ(SoftRGBA::white(0.28), (SoftRGBA{1, 1, 1, 0.28}));
    EXPECT_EQ(SoftRGBA::black(0.22), (SoftRGBA{0, 0, 0, 0.22}));
    EXPECT_NE(SoftRGBA::white(0.28), SoftRGBA::white(0.27));
}

TEST(SoftGlassTokensTest, PaletteChoosesTheSchemesValueOpaque) {
    EXPECT_EQ(SoftGlass::cardSurface(false), SoftRGBA::white(1));
    EXPECT_EQ(SoftGlass::solidSurface(true), SoftRGBA::hex(0x282827, 1));
    EXPECT_EQ(SoftGlass::solidSurface(false), SoftRGBA::hex(0xF6F6F5, 1));
    EXPECT_EQ(SoftGlass::cardSurface(true), SoftRGBA::hex(0x2A2A29, 1));
    EXPECT_EQ(SoftGlass::ink(true), SoftRGBA::hex(0xECECEA, 1));
    EXPECT_EQ(SoftGlass::activeColor(false), SoftRGBA::hex(0x34C759, 1));
}

TEST(SoftGlassTokensTest, Concentric) {
    struct Case {
        const char* name;
        double outer, inset, minimum, radius;
    };
    const Case cases[] = {
        {"nested panel", 22, 8, 6, 14},
        {"held at the minimum", 12, 8, 6, 6},
        {"down to a square corner", 8, 8, 0, 0},
        {"a negative difference stops at the minimum", 4, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(SoftGlass::concentric(c.outer, c.inset, c.minimum), c.radius);
    }
}

TEST(SoftGlassRecipesTest, SurfaceKind) {
    struct Case {
        const char* name;
        bool reduceTransparency, available, allowed;
        SoftSurfaceKind kind;
    };
    const Case cases[] = {
        {"reduce transparency wins over liquid glass", true, true, true, SoftSurfaceKind::solid},
        {"reduce transparency without liquid glass", true, false, false, SoftSurfaceKind::solid},
        {"available but refused by the subtree", false, true, false, SoftSurfaceKind::material},
        {"allowed but not available", false, false, true, SoftSurfaceKind::material},
        {"available and allowed", false, true, true, SoftSurfaceKind::liquidGlass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftGlass::surfaceKind(c.reduceTransparency, c.available, c.allowed), c.kind);
    }
    EXPECT_FALSE(SoftGlass::isLiquidGlassAvailable);
}

TEST(SoftGlassRecipesTest, Hairline) {
    using K = SoftSurfaceKind;
    struct Case {
        const char* name;
        K kind;
        bool dark, contrast;
        SoftHairline line;
    };
    const Case cases[] = {
        {"liquid glass draws no line", K::liquidGlass, true, false, {0.5, std::nullopt, std::nullopt}},
        {"increased contrast: one outer line, dark",
         K::liquidGlass,
         true,
         true,
         {1, std::nullopt, SoftRGBA::white(0.28)}},
        {"increased contrast: one outer line, light, whatever the kind",
         K::solid,
         false,
         true,
         {1, std::nullopt, SoftRGBA::black(0.22)}},
        {"material, light: bright rim and faint outline",
         K::material,
         false,
         false,
         {0.5, SoftRGBA::white(0.60), SoftRGBA::black(0.05)}},
        {"material, dark", K::material, true, false, {0.5, SoftRGBA::white(0.16), SoftRGBA::black(0.30)}},
        {"solid, light: inner line only", K::solid, false, false, {0.5, SoftRGBA::black(0.08), std::nullopt}},
        {"solid, dark", K::solid, true, false, {0.5, SoftRGBA::white(0.09), std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftGlass::hairline(c.kind, c.dark, c.contrast), c.line);
    }
}

TEST(SoftGlassRecipesTest, Shadow) {
    EXPECT_EQ(SoftGlass::shadow(SoftElevation::flat, true), SoftShadow::none());
    EXPECT_FALSE(SoftGlass::shadow(SoftElevation::flat, false).isVisible());
    for (const bool dark : {false, true})
        for (const auto elevation : {SoftElevation::card, SoftElevation::panel, SoftElevation::floating}) {
            SCOPED_TRACE(testing::Message() << "elevation " << int(elevation) << " dark " << dark);
            EXPECT_TRUE(SoftGlass::shadow(elevation, dark).isVisible());
        }
    // Only one layer with some opacity is enough to be seen.
    EXPECT_TRUE((SoftShadow{SoftShadowLayer::none(), {0.01, 0, 0}}.isVisible()));
    // The dark scheme deepens the same layers; the geometry does not change.
    const SoftShadow light = SoftGlass::shadow(SoftElevation::panel, false);
    const SoftShadow dark = SoftGlass::shadow(SoftElevation::panel, true);
    EXPECT_EQ(light.ambient.radius, dark.ambient.radius);
    EXPECT_LT(light.ambient.opacity, dark.ambient.opacity);
}

// The shadow-only layer draws and masks beyond its bounds by enough for the whole blur.
TEST(SoftGlassRecipesTest, ShadowMaskOutset) {
    EXPECT_DOUBLE_EQ(SoftGlass::shadowMaskOutset(SoftGlass::shadow(SoftElevation::panel, false)), 8 + 36 + 4);
    EXPECT_DOUBLE_EQ(SoftGlass::shadowMaskOutset(SoftShadow{{}, {0.1, 2, -5}}), 5 + 6 + 4);
    EXPECT_DOUBLE_EQ(SoftGlass::shadowMaskOutset(SoftShadow::none()), 4);
}

TEST(SoftGlassRecipesTest, Fills) {
    using R = SoftFillRole;
    struct Case {
        const char* name;
        R role;
        bool dark, contrast;
        double opacity;
    };
    const Case cases[] = {
        {"rest, light, increased contrast adds 0.06", R::rest, false, true, 0.128},
        {"track, dark", R::track, true, false, 0.07},
        {"hover, dark, increased contrast", R::hover, true, true, 0.18},
        {"hover, light, increased contrast", R::hover, false, true, 0.16},
        {"pressed, light", R::pressed, false, false, 0.14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SoftGlass::fillOpacity(c.role, c.dark, c.contrast), c.opacity, tolerance);
        expectColour(SoftGlass::fill(c.role, c.dark, c.contrast),
                     c.dark ? SoftRGBA::white(c.opacity) : SoftRGBA::black(c.opacity));
    }
    // Each role is a stronger wash than the one before it, in both schemes and contrasts.
    for (const bool dark : {false, true})
        for (const bool contrast : {false, true})
            for (std::size_t i = 1; i < allFillRoles.size(); ++i)
                EXPECT_LT(SoftGlass::fillOpacity(allFillRoles[i - 1], dark, contrast),
                          SoftGlass::fillOpacity(allFillRoles[i], dark, contrast));
}

// Without a backdrop blur the materials are the surface colour, more see-through from regular
// to clear, never fully opaque (that is the solid kind) nor invisible.
TEST(SoftGlassRecipesTest, MaterialsAreTranslucentSurfaces) {
    const double regular = SoftGlass::materialOpacity(SoftGlassMaterial::regular);
    const double thin = SoftGlass::materialOpacity(SoftGlassMaterial::thin);
    const double clear = SoftGlass::materialOpacity(SoftGlassMaterial::clear);
    EXPECT_LT(regular, 1);
    EXPECT_GT(regular, thin);
    EXPECT_GT(thin, clear);
    EXPECT_GT(clear, 0.5);
    SoftRGBA expected = SoftGlass::solidSurface(true);
    expected.opacity = thin;
    EXPECT_EQ(SoftGlass::materialFill(SoftGlassMaterial::thin, true), expected);
}

TEST(SoftGlassRecipesTest, Curves) {
    struct Case {
        const char* name;
        SoftMotionRole role;
        bool reduceMotion;
        SoftMotionCurve curve;
    };
    const Case cases[] = {
        {"pop under reduce motion", SoftMotionRole::pop, true, SoftEaseInOut{0.15}},
        {"appear under reduce motion", SoftMotionRole::appear, true, SoftEaseInOut{0.15}},
        {"press", SoftMotionRole::press, false, SoftEaseOut{0.12}},
        {"dismiss", SoftMotionRole::dismiss, false, SoftEaseOut{0.2}},
        {"appear", SoftMotionRole::appear, false, SoftSpring{0.4, 0.86}},
        {"selection", SoftMotionRole::selection, false, SoftSpring{0.3, 0.85}},
        {"hover", SoftMotionRole::hover, false, SoftSpring{0.35, 0.75}},
        {"pop", SoftMotionRole::pop, false, SoftSpring{0.3, 0.7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftGlass::curve(c.role, c.reduceMotion), c.curve);
    }
    // Same case, different payload; different case, same duration.
    EXPECT_NE(SoftMotionCurve{SoftEaseOut{0.12}}, SoftMotionCurve{SoftEaseOut{0.2}});
    EXPECT_NE(SoftMotionCurve{SoftEaseOut{0.15}}, SoftMotionCurve{SoftEaseInOut{0.15}});
}

TEST(SoftGlassRecipesTest, Scales) {
    struct Case {
        const char* name;
        double requested;
        bool reduceMotion;
        double scale;
    };
    const Case cases[] = {
        {"never shrinks", 0.9, false, 1},
        {"never lifts beyond 2 %", 1.05, false, 1.02},
        {"within the range as asked", 1.01, false, 1.01},
        {"reduce motion does not scale", 1.01, true, 1},
        {"not a number reads as no lift", std::numeric_limits<double>::quiet_NaN(), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(SoftGlass::hoverScale(c.requested, c.reduceMotion), c.scale);
    }
    EXPECT_DOUBLE_EQ(SoftGlass::appearScale(false), 0.96);
    EXPECT_DOUBLE_EQ(SoftGlass::appearScale(true), 1);
    EXPECT_DOUBLE_EQ(SoftGlass::pressScale(false), 0.97);
    EXPECT_DOUBLE_EQ(SoftGlass::pressScale(true), 1);
}

TEST(SoftSpringTest, SettleDuration) {
    struct Case {
        const char* name;
        SoftSpring spring;
        double settle;
    };
    const Case cases[] = {
        {"appear: 0.4 and seven steps", SoftGlass::Motion::appear, 0.47},
        {"selection", SoftGlass::Motion::selection, 0.35},
        {"hover", SoftGlass::Motion::hover, 0.47},
        {"pop", SoftGlass::Motion::pop, 0.43},
        {"a response past the limit is returned as it is", {3.5, 0.8}, 3.5},
        {"a slow, loose spring gives up on the first step past 3 s", {1.0, 0.05}, 3.01},
        {"critically damped", {0.5, 1}, 0.68},
        {"over-damped springs use the critical envelope", {0.5, 2}, 0.68},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.spring.settleDuration(), c.settle, 1e-6);
    }
}

}  // namespace
}  // namespace vorlanex
