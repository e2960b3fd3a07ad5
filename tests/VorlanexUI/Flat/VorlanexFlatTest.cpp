/*
 * Checks the colours of accents and flat surfaces for combinations of dark and increased contrast,
 * and the conversion of a spring's duration and damping fraction into the values Qt Quick animates
 * with.
 */
#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Flat/VorlanexMotion.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlanex {
namespace {

TEST(VorlanexFlatTest, AccentTints) {
    const VorlanexAccent accent{hexColor(0xFFD080), hexColor(0x804000)};
    const std::tuple<bool, bool, double> cases[] = {
        {false, false, 0.12}, {false, true, 0.20}, {true, false, 0.25}, {true, true, 0.35}};
    for (const auto& [dark, high, alpha] : cases) {
        SCOPED_TRACE(testing::Message() << dark << high);
        const QColor tint = accent.tint(dark, high);
        // The tint comes from the accent's dark colour in both appearances; rgb() ignores alpha,
        // which is checked separately.
        EXPECT_EQ(tint.rgb(), accent.dark.rgb());
        // An alpha rounded to 8 bits is off by at most 1/510, about 0.00196, so 0.002 just allows
        // for it.
        EXPECT_NEAR(tint.alphaF(), alpha, 0.002);
    }
    EXPECT_EQ(accent.solid(), accent.dark);
    EXPECT_EQ(accent, (VorlanexAccent{hexColor(0xFFD080), hexColor(0x804000)}));
    EXPECT_GT(VorlanexAccent::defaultValue().light.lightness(), VorlanexAccent::defaultValue().dark.lightness());
}

TEST(VorlanexFlatTest, Surfaces) {
    EXPECT_EQ(VorlanexFlat::card(false), QColor(Qt::white));
    EXPECT_EQ(VorlanexFlat::card(true), VorlanexFlat::group(true));
    EXPECT_EQ(VorlanexFlat::quiet(false, true), hexColor(0xE4E4E7));
    const QColor hairline = VorlanexFlat::hairline(true, true);
    EXPECT_EQ(hairline.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(hairline.alphaF(), 0.30, 0.002);
    const QColor hover = VorlanexFlat::hairlineHover(false, false);
    EXPECT_EQ(hover.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(hover.alphaF(), 0.12, 0.002);
}

// One mapping: the spring's stiffness and damping per 16 ms step of Qt Quick's SpringAnimation.
TEST(VorlanexMotionTest, SpringMapping) {
    const auto snappy = VorlanexMotion::snappy();
    // For a duration of 0.28 s and a fraction of 0.72, the stiffness is about 503.6 and the
    // damping about 32.3; times 0.016 they become roughly 8.06 and 0.517.
    EXPECT_NEAR(snappy.spring(), std::pow(2 * M_PI / 0.28, 2) * 0.016, 1e-9);
    EXPECT_NEAR(snappy.damping(), 4 * M_PI * 0.72 / 0.28 * 0.016, 1e-9);
    // A softer damping fraction keeps less of the velocity's brake.
    EXPECT_LT(VorlanexMotion::bouncy().damping(), VorlanexMotion::smooth().damping());
}

}  // namespace
}  // namespace vorlanex
