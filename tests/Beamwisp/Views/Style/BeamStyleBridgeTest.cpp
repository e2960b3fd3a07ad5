/*
 * Checks that the colours the style bridge hands out follow the theme and stay readable. One test
 * publishes themes to the shared ThemeCache and compares the focus rings with their accents; the
 * other asks for indigo text on light and dark grounds and measures its contrast and hue. A
 * published theme outlives the test, so the first one puts the system theme back at its end.
 */
#include "Beamwisp/Views/Style/BeamStyleBridge.hpp"
#include "VorlanexUI/Theme/Contrast.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

// A focused chip, preset segment or row is ringed in the current theme's accent, never in Qt's
// palette highlight.
TEST(BeamStyleBridgeTest, TheFocusRingIsTheThemesAccent) {
    const BeamStyleBridge style;
    struct Case {
        const char* theme;
        bool dark;
        QColor ring;
    };
    const Case cases[] = {
        {"graphite", false, vorlanex::hexColor(0x5B5B66)},
        {"graphite", true, vorlanex::hexColor(0xA8A8B3)},
        {"system", false, vorlanex::systemAccent(false)},
        {"system", true, vorlanex::systemAccent(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + (c.dark ? " dark" : " light"));
        // The bridge was built before the loop, so the looks below have to pick up the theme
        // published here.
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::named(c.theme));
        const auto chip = style.chip(false, true, false, false, true, true, c.dark, false);
        const auto segment = style.presetSegment(false, false, false, true, true, c.dark, false, false);
        const auto row = style.row(false, false, true, true, c.dark, false);
        for (const auto& look : {chip, segment, row}) {
            ASSERT_TRUE(look.overlay.visible);
            // rgb() leaves the alpha out, so a ring drawn at another strength would still match.
            EXPECT_EQ(look.overlay.color.rgb(), c.ring.rgb());
            EXPECT_NE(look.overlay.color.rgb(), vorlanex::systemPalette(c.dark).color(QPalette::Highlight).rgb());
        }
    }
    vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
}

// Indigo text (the selected settings tab's title) reads on whatever it sits on, light or dark, and
// stays indigo: unchanged where it already reads.
TEST(BeamStyleBridgeTest, IndigoReadsOnEveryGround) {
    const BeamStyleBridge style;
    struct Case {
        const char* name;
        QColor ground;
    };
    const Case cases[] = {
        {"white", Qt::white},
        {"a light window under a selected tab's fill", vorlanex::hexColor(0xDCDCDC)},
        {"a dark window under a selected tab's fill", vorlanex::hexColor(0x454545)},
        {"a warm light theme's window", vorlanex::hexColor(0xFDF6E3)},
        {"a blue-grey dark theme's window", vorlanex::hexColor(0x3B4252)},
        {"black", Qt::black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor text = style.indigoOn(c.ground);
        EXPECT_GE(vorlanex::Contrast::ratio(text, c.ground), vorlanex::Contrast::textMinimum);
        // hueF() runs from 0 to 1, so 0.03 allows a shift of about 11 degrees on the colour
        // circle.
        EXPECT_NEAR(text.hueF(), BeamStyleBridge::indigo().hueF(), 0.03) << text.name().toStdString();
    }
    // The two ends are exact: white leaves the indigo as it is, black gives the periwinkle.
    EXPECT_EQ(style.indigoOn(Qt::white), BeamStyleBridge::indigo());
    EXPECT_EQ(style.indigoOn(Qt::black), BeamStyleBridge::periwinkle());
}

}  // namespace
}  // namespace beamwisp
