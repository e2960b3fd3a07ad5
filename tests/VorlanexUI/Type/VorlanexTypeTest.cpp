/*
 * Checks the type scale and the fonts built from it. A style gives a spec through
 * VorlanexType::spec(), and the first tests treat that spec as plain numbers: scaling, line
 * spacing and the search for the style nearest to a size. The later ones turn specs into real
 * fonts and measure them, so they depend on the fonts the application has loaded.
 */
#include "VorlanexUI/Type/VorlanexType.hpp"
#include "VorlanexUI/Type/VorlanexFont.hpp"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace vorlanex {
namespace {

using Style = VorlanexType::Style;

TEST(VorlanexTypeTest, OneSpotCheckOfTheScale) {
    EXPECT_EQ(VorlanexType::spec(Style::numeral),
              (VorlanexTypeSpec{22, VorlanexFontWeight::semibold, VorlanexFontDesign::standard, 26, -0.2, true}));
    EXPECT_EQ(VorlanexType::spec(Style::mono).design, VorlanexFontDesign::monospaced);
    EXPECT_FALSE(VorlanexType::spec(Style::mono).tabularDigits);
}

TEST(VorlanexTypeTest, RawValuesRoundTripAndAreExact) {
    // Two styles sharing a raw value would fail here, because the lookup can return only one of
    // them.
    for (auto style : VorlanexType::allStyles()) EXPECT_EQ(VorlanexType::style(VorlanexType::rawValue(style)), style);
    for (auto design : allFontDesigns) EXPECT_EQ(fontDesign(rawValue(design)), design);
    for (auto weight : allFontWeights) EXPECT_EQ(fontWeight(css(weight)), weight);
    EXPECT_EQ(VorlanexType::style("Body"), std::nullopt);
    EXPECT_EQ(fontDesign("Rounded"), std::nullopt);
    // A weight between two known ones is refused, not moved to its neighbour.
    EXPECT_EQ(fontWeight(450), std::nullopt);
    EXPECT_LT(VorlanexFontWeight::medium, VorlanexFontWeight::semibold);
}

struct ScaledCase {
    const char* name;
    Style style;
    double factor;
    double size, lineHeight, tracking;
};
const double nan = std::numeric_limits<double>::quiet_NaN();
// Size and tracking are multiplied as they are, while the line height goes to the nearest half
// point. Display has 38 x 1.25 = 47.5, which stays; body has 18 x 0.9 = 16.2, which becomes 16;
// footnote has 13 x 0.75 = 9.75, midway between 9.5 and 10, which becomes 10. A factor of zero,
// below zero or NaN leaves the spec as it was.
const ScaledCase kScaled[] = {
    {"grows, line height on a half point", Style::display, 1.25, 40, 47.5, -0.75},
    {"16.2 rounds down to 16", Style::body, 0.9, 11.7, 16, 0},
    {"9.75 is a half-point tie, away from zero", Style::footnote, 0.75, 7.5, 10, 0},
    {"factor 1 changes nothing", Style::display, 1, 32, 38, -0.6},
    {"factor 0 is ignored", Style::display, 0, 32, 38, -0.6},
    {"a negative factor is ignored", Style::display, -2, 32, 38, -0.6},
    {"NaN is ignored", Style::display, nan, 32, 38, -0.6},
};

TEST(VorlanexTypeTest, Scaled) {
    for (const auto& c : kScaled) {
        SCOPED_TRACE(c.name);
        const auto base = VorlanexType::spec(c.style);
        const auto scaled = base.scaled(c.factor);
        // Allows for the last bits of a product, since 13 x 0.9 need not be exactly the double
        // written 11.7.
        EXPECT_DOUBLE_EQ(scaled.size, c.size);
        EXPECT_DOUBLE_EQ(scaled.lineHeight, c.lineHeight);
        EXPECT_DOUBLE_EQ(scaled.tracking, c.tracking);
        EXPECT_EQ(scaled.weight, base.weight);
        EXPECT_EQ(scaled.tabularDigits, base.tabularDigits);
    }
}

struct SpacingCase {
    const char* name;
    Style style;
    // The measured height of a line of the font; without one, 1.2 times the size is used.
    std::optional<double> natural;
    double scale;
    double spacing;
};
// Spacing is what the line height leaves over the natural height, and never less than 0. With no
// measured height, body at scale 2 gives 18 x 2 - 13 x 1.2 x 2 = 36 - 31.2 = 4.8. A measured 15
// leaves 18 - 15 = 3, and a measured 14 in footnote's line of 13 leaves 0.
const SpacingCase kSpacing[] = {
    {"estimated: 18 - 13 x 1.2", Style::body, std::nullopt, 1, 18 - 15.6},
    {"never negative: 32 x 1.2 exceeds 38", Style::display, std::nullopt, 1, 0},
    {"measured height", Style::body, 15, 1, 3},
    {"scale applies to both", Style::body, std::nullopt, 2, 36 - 31.2},
    {"measured taller than the line", Style::footnote, 14, 1, 0},
};

TEST(VorlanexTypeTest, LineSpacing) {
    for (const auto& c : kSpacing) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(VorlanexType::spec(c.style).lineSpacing(c.natural, c.scale), c.spacing, 1e-9);
    }
}

struct NearestCase {
    double size;
    bool emphasised;
    Style style;
};
// A size that equals a bound belongs to the style above it: 10.74 is still footnote, 10.75 is
// subheadline. Emphasis picks a different style at the same size, such as sectionLabel at 10.75,
// but from 29 up both give display.
const NearestCase kNearest[] = {
    {10.74, false, Style::footnote},    {10.74, true, Style::caption}, {10.75, false, Style::subheadline},
    {10.75, true, Style::sectionLabel}, {12, true, Style::callout},    {12.75, false, Style::body},
    {13, true, Style::headline},        {14, false, Style::reading},   {14, true, Style::headline},
    {16.4, false, Style::title3},       {18.5, false, Style::title},   {28.9, false, Style::largeTitle},
    {29, false, Style::display},        {29, true, Style::display},
};

TEST(VorlanexTypeTest, NearestStyleBoundsAreExclusive) {
    for (const auto& c : kNearest) {
        SCOPED_TRACE(testing::Message() << c.size << (c.emphasised ? " emphasised" : ""));
        EXPECT_EQ(VorlanexType::nearestStyle(c.size, c.emphasised), c.style);
    }
}

TEST(VorlanexTypeTest, TabularFlagIsAddedNeverCleared) {
    // The numeral style is tabular by itself, so passing false can't turn that off; passing true
    // adds it to a style without it.
    EXPECT_TRUE(VorlanexType::spec(Style::numeral, false).tabularDigits);
    EXPECT_TRUE(VorlanexType::spec(Style::body, true).tabularDigits);
    EXPECT_FALSE(VorlanexType::spec(Style::body, false).tabularDigits);
}

// Tabular digits come from the interface font itself: every digit must take one width.
TEST(VorlanexFontTest, InterfaceFontHasDigitsOfOneWidth) {
    const QFont numeral = font(Style::numeral);
    // Qt quietly substitutes a font it can't find, and equal digits in a substitute would prove
    // nothing about the interface font, so the test stops here.
    ASSERT_EQ(QFontInfo(numeral).family(), QString::fromLatin1(interfaceFontFamily));
    const QFontMetricsF metrics(numeral);
    const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), zero);
    }
}

TEST(VorlanexFontTest, FontCarriesSizeWeightTrackingAndDesign) {
    const QFont title = font(Style::title, 2);
    // The second argument is the scale, so the size and the tracking expected below are both
    // already doubled.
    EXPECT_EQ(title.pixelSize(), 40);
    EXPECT_EQ(title.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(title.letterSpacing(), -0.5);
    EXPECT_EQ(title.letterSpacingType(), QFont::AbsoluteSpacing);

    const QFont monoSmall = font(Style::monoSmall, 2);
    EXPECT_EQ(monoSmall.pixelSize(), 22);
    // The monospaced design takes the platform's fixed font, whatever that is on the machine
    // running the test.
    EXPECT_EQ(monoSmall.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST(VorlanexFontTest, NaturalLineHeightIsTheWholeMeasuredHeightRoundedUp) {
    const auto spec = VorlanexType::spec(Style::body);
    const QFontMetricsF metrics(font(spec));
    const double natural = naturalLineHeight(spec);
    // Only a whole number equals its own ceiling.
    EXPECT_EQ(natural, std::ceil(natural));
    EXPECT_GE(natural, metrics.ascent() + metrics.descent());
    // Rounding up adds less than 1. Some fonts report a negative leading, which counts as 0 here
    // so that it can't pull this upper bound down towards the lower one.
    EXPECT_LT(natural, metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading()) + 1);
    EXPECT_GE(spec.lineSpacing(natural, 1), 0);
}

}  // namespace
}  // namespace vorlanex
