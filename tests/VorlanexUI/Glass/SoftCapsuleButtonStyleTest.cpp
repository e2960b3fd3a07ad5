#include "VorlanexUI/Glass/SoftCapsuleButtonStyle.hpp"
#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

using Prominence = SoftCapsuleButtonStyle::Prominence;
using Size = SoftCapsuleButtonStyle::Size;
const SoftRGBA accent = SoftRGBA::hex(0x3584E4, 1);

TEST(SoftCapsuleButtonStyleTest, DefaultsAndMetrics) {
    const SoftCapsuleButtonStyle plain = SoftCapsuleButtonStyle::softCapsule();
    EXPECT_EQ(plain.prominence, Prominence::primary);
    EXPECT_EQ(plain.size, Size::regular);
    EXPECT_EQ(plain.keycap, std::nullopt);
    EXPECT_EQ(SoftGlass::capsuleMetrics(Size::small), (SoftCapsuleMetrics{12, 10, 24}));
    EXPECT_EQ(SoftGlass::capsuleMetrics(Size::regular), (SoftCapsuleMetrics{13, 12, 28}));
    EXPECT_EQ(SoftGlass::capsuleMetrics(Size::large), (SoftCapsuleMetrics{13.5, 16, 33}));
}

// The ink and its hover tone in both schemes, the text that reads on it, and the accent lit up
// under the pointer; disabled, nothing counts as hovered.
TEST(SoftCapsuleButtonStyleTest, FillsAndForegrounds) {
    struct Case {
        const char* name;
        Prominence prominence;
        SoftButtonState state;
        SoftRGBA fill, foreground;
    };
    const SoftRGBA lit{accent.red + 0.05, accent.green + 0.05, accent.blue + 0.05, 1};
    const Case cases[] = {
        {"primary light", Prominence::primary, {}, SoftRGBA::hex(0x151515, 1), SoftRGBA::white(1)},
        {"primary light hovered", Prominence::primary, {false, true}, SoftRGBA::hex(0x262626, 1), SoftRGBA::white(1)},
        {"primary dark",
         Prominence::primary,
         {false, false, true, true},
         SoftRGBA::hex(0xECECEA, 1),
         SoftRGBA::hex(0x151515, 1)},
        {"primary dark hovered",
         Prominence::primary,
         {false, true, true, true},
         SoftRGBA::hex(0xDBDBD9, 1),
         SoftRGBA::hex(0x151515, 1)},
        {"primary disabled under the pointer",
         Prominence::primary,
         {false, true, false},
         SoftRGBA::hex(0x151515, 1),
         SoftRGBA::white(1)},
        {"accent", Prominence::accent, {}, accent, SoftRGBA::white(0.95)},
        {"accent hovered", Prominence::accent, {false, true}, lit, SoftRGBA::white(0.95)},
        {"secondary light", Prominence::secondary, {}, SoftRGBA::black(0.068), SoftRGBA::black(0.55)},
        {"secondary light hovered", Prominence::secondary, {false, true}, SoftRGBA::black(0.10), SoftRGBA::black(0.75)},
        {"secondary pressed", Prominence::secondary, {true, true}, SoftRGBA::black(0.14), SoftRGBA::black(0.75)},
        {"secondary dark, contrast",
         Prominence::secondary,
         {false, false, true, true, true},
         SoftRGBA::white(0.14),
         SoftRGBA::white(0.55)},
        {"secondary disabled under the pointer",
         Prominence::secondary,
         {false, true, false},
         SoftRGBA::black(0.068),
         SoftRGBA::black(0.55)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoftCapsuleLook look = SoftGlass::capsuleLook(c.prominence, c.state, accent);
        EXPECT_NEAR(look.fill.red, c.fill.red, 1e-9);
        EXPECT_NEAR(look.fill.blue, c.fill.blue, 1e-9);
        EXPECT_NEAR(look.fill.opacity, c.fill.opacity, 1e-9);
        EXPECT_EQ(look.foreground, c.foreground);
        EXPECT_EQ(look.mediumWeight, c.prominence != Prominence::secondary);
    }
    EXPECT_EQ(SoftGlass::brightened(SoftRGBA{0.98, 0.5, 0, 0.7}, 0.05), (SoftRGBA{1, 0.55, 0.05, 0.7}));
}

// Raised prominences cast two shadows, the secondary none; only the secondary has an outline,
// and only under increased contrast.
TEST(SoftCapsuleButtonStyleTest, ShadowsAndOutline) {
    const auto look = [](Prominence prominence, bool dark, bool contrast) {
        return SoftGlass::capsuleLook(prominence, {false, false, true, dark, contrast}, accent);
    };
    EXPECT_EQ(look(Prominence::primary, false, false).shadow, (SoftShadow{{0.12, 1.5, 1}, {0.10, 6, 5}}));
    EXPECT_EQ(look(Prominence::primary, true, false).shadow, (SoftShadow{{0.30, 1.5, 1}, {0.30, 6, 5}}));
    EXPECT_EQ(look(Prominence::accent, false, false).shadow, (SoftShadow{{0.10, 1.5, 1}, {0.08, 6, 5}}));
    EXPECT_EQ(look(Prominence::accent, true, true).shadow, (SoftShadow{{0.30, 1.5, 1}, {0.30, 6, 5}}));
    EXPECT_FALSE(look(Prominence::secondary, false, true).shadow.isVisible());
    EXPECT_EQ(look(Prominence::secondary, false, true).outline, SoftRGBA::black(0.22));
    EXPECT_EQ(look(Prominence::secondary, true, true).outline, SoftRGBA::white(0.28));
    EXPECT_EQ(look(Prominence::secondary, true, false).outline, std::nullopt);
    EXPECT_EQ(look(Prominence::primary, true, true).outline, std::nullopt);
    EXPECT_EQ(look(Prominence::accent, false, true).outline, std::nullopt);
}

// Pressed, a capsule shrinks to 0.97, or under reduce motion dims to 0.8 instead; disabled it is
// at 0.45 whatever else.
TEST(SoftCapsuleButtonStyleTest, PressAndDisabled) {
    struct Case {
        const char* name;
        bool pressed, enabled, reduceMotion;
        double scale, opacity;
    };
    const Case cases[] = {
        {"at rest", false, true, false, 1, 1},
        {"pressed", true, true, false, 0.97, 1},
        {"pressed, reduce motion", true, true, true, 1, 0.8},
        {"disabled", false, false, false, 1, 0.45},
        {"disabled, reduce motion", false, false, true, 1, 0.45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Prominence prominence : {Prominence::primary, Prominence::accent, Prominence::secondary}) {
            const SoftCapsuleLook look =
                SoftGlass::capsuleLook(prominence, {c.pressed, false, c.enabled, false, false, c.reduceMotion}, accent);
            EXPECT_DOUBLE_EQ(look.scale, c.scale);
            EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
        }
    }
}

// Towards the pressed state the 0.12 s ease-out, back the hover spring; 0.15 s ease-in-out both
// ways under reduce motion. A change of hovering is always the 0.12 s ease-out.
TEST(SoftCapsuleButtonStyleTest, PressAndHoverMotion) {
    EXPECT_EQ(SoftGlass::curve(SoftGlass::pressMotion(true), false), SoftMotionCurve(SoftEaseOut{0.12}));
    EXPECT_EQ(SoftGlass::curve(SoftGlass::pressMotion(false), false), SoftMotionCurve(SoftGlass::Motion::hover));
    EXPECT_EQ(SoftGlass::curve(SoftGlass::pressMotion(true), true), SoftMotionCurve(SoftEaseInOut{0.15}));
    EXPECT_EQ(SoftGlass::curve(SoftGlass::pressMotion(false), true), SoftMotionCurve(SoftEaseInOut{0.15}));
    EXPECT_EQ(SoftGlass::hoverChangeCurve(), SoftMotionCurve(SoftEaseOut{0.12}));
}

}  // namespace
}  // namespace vorlanex
