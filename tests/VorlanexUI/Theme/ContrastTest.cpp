#include "VorlanexUI/Theme/Contrast.hpp"
#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Qml/VorlanexColors.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlanex {
namespace {

struct RatioCase {
    const char* name;
    QColor colour;
    QColor ground;
    double expected;
};

// Reference values of the relative-luminance formula.
TEST(ContrastTest, RatiosOfKnownPairs) {
    const RatioCase cases[] = {
        {"black on white", Qt::black, Qt::white, 21},
        {"a colour on itself", hexColor(0x5B5B66), hexColor(0x5B5B66), 1},
        {"#777 on white, just short of 4.5", hexColor(0x777777), Qt::white, 4.478},
        {"the same either way round", Qt::white, hexColor(0x777777), 4.478},
        {"orange on white", hexColor(0xFF9500), Qt::white, 2.199},
        {"half-black over white is mid grey", QColor(0, 0, 0, 128), Qt::white, 4.004},
        {"a clear colour is the ground", QColor(0, 0, 0, 0), Qt::white, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Contrast::ratio(c.colour, c.ground), c.expected, 0.01);
    }
    EXPECT_DOUBLE_EQ(Contrast::luminance(Qt::white), 1);
    EXPECT_DOUBLE_EQ(Contrast::luminance(Qt::black), 0);
    EXPECT_NEAR(Contrast::lowest(hexColor(0x777777), {Qt::white, Qt::black}), 4.478, 0.01);
}

// A colour that reads stays itself; one that does not moves toward the target just far enough,
// and a target that cannot reach the minimum is what comes back.
TEST(ContrastTest, ReachingMovesOnlyAsFarAsNeeded) {
    const auto grounds = {QColor(Qt::white), hexColor(0xF5F5F6)};
    EXPECT_EQ(Contrast::reaching(hexColor(0x5B5B66), Qt::black, grounds, 4.5), hexColor(0x5B5B66));
    const QColor orange = Contrast::reaching(hexColor(0xFF9500), Qt::black, grounds, 4.5);
    EXPECT_GE(Contrast::lowest(orange, grounds), 4.5);
    EXPECT_LT(Contrast::lowest(orange, grounds), 4.9) << "no darker than it needs";
    EXPECT_GT(orange.red(), orange.green());
    EXPECT_GT(orange.green(), orange.blue()) << "still orange";
    EXPECT_EQ(Contrast::reaching(hexColor(0xFF9500), hexColor(0xEEEEEE), grounds, 4.5), hexColor(0xEEEEEE));
}

struct Drawn {
    std::string name;
    bool dark;
    VorlanexColors colors;
};

// Every palette a view can draw in: each theme's light and dark palettes that exist (a fixed theme
// forces its own appearance), the default theme's over the program's system palettes.
std::vector<Drawn> everyPaletteDrawn() {
    std::vector<Drawn> drawn;
    for (const auto& theme : VorlanexTheme::catalog())
        for (const auto& palette : {theme.light, theme.dark}) {
            if (!palette) continue;
            const QPalette system = systemPalette(palette->isDark);
            drawn.push_back({theme.id + (palette->isDark ? " dark" : " light"), palette->isDark,
                             VorlanexColors::of([&](VorlanexThemeColor::Token token) {
                                 return VorlanexThemeColor::color(*palette, token, system);
                             })});
        }
    return drawn;
}

// The colours the views draw, against what each is drawn on, in every theme and both schemes: text
// reads at 4.5:1, the edge of a control stands off its ground at 3:1.
TEST(ContrastTest, EveryThemeReadsInBothSchemes) {
    const auto drawn = everyPaletteDrawn();
    ASSERT_EQ(drawn.size(), 11u);
    for (const auto& [name, dark, c] : drawn) {
        SCOPED_TRACE(name);
        const std::vector<QColor> grounds{c.background, c.surface, c.elevated};
        const QColor white(Qt::white);
        struct Pair {
            const char* what;
            QColor colour;
            std::vector<QColor> on;
            double minimum;
        };
        const Pair pairs[] = {
            {"body text", c.text, grounds, Contrast::textMinimum},
            {"secondary text", c.textSecondary, grounds, Contrast::textMinimum},
            {"tertiary text (placeholders, captions)", c.textTertiary, grounds, Contrast::textMinimum},
            {"a placeholder in a field at rest",
             c.textTertiary,
             {VorlanexFlat::quiet(dark, false)},
             Contrast::textMinimum},
            {"warning text", c.warningText, grounds, Contrast::textMinimum},
            {"error text", c.criticalText, grounds, Contrast::textMinimum},
            {"accent text (links)", c.accentText, grounds, Contrast::textMinimum},
            {"text in a field",
             c.text,
             {VorlanexFlat::quiet(dark, false), VorlanexFlat::quiet(dark, true)},
             Contrast::textMinimum},
            {"highlighted row's text", c.highlightedText, {c.highlight}, Contrast::textMinimum},
            {"a prominent button's text", white, {VorlanexAccent::defaultValue().solid()}, Contrast::textMinimum},
            {"a field's border", c.controlBorder, grounds, Contrast::boundaryMinimum},
            {"an off switch's edge", VorlanexFlat::switchEdge(dark, false), grounds, Contrast::boundaryMinimum},
            {"an on switch's track, a focus ring", c.accent, grounds, Contrast::boundaryMinimum},
        };
        for (const auto& pair : pairs) {
            SCOPED_TRACE(pair.what);
            for (const QColor& ground : pair.on)
                EXPECT_GE(Contrast::ratio(pair.colour, ground), pair.minimum)
                    << pair.colour.name(QColor::HexArgb).toStdString() << " on " << ground.name().toStdString();
        }
    }
}

// The readable colours keep each theme's look: the accent itself where it reads, and otherwise a
// colour of its own hue; a highlight's text is white, or in a dark theme the theme's own ground.
TEST(ContrastTest, ReadableColoursKeepTheThemesOwn) {
    for (const auto& [name, dark, c] : everyPaletteDrawn()) {
        SCOPED_TRACE(name);
        if (Contrast::lowest(c.accent, {c.background, c.surface, c.elevated}) >= Contrast::textMinimum) {
            EXPECT_EQ(c.accentText, c.accent);
        }
        EXPECT_NEAR(c.accentText.hueF(), c.accent.hueF(), 0.02);
        EXPECT_NEAR(c.highlight.hueF(), c.accent.hueF(), 0.02);
        EXPECT_TRUE(c.highlightedText == QColor(Qt::white) || (dark && c.highlightedText == c.background));
    }
}

}  // namespace
}  // namespace vorlanex
