#include "Beamwisp/Views/Style/BeamStyleBridge.hpp"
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
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::named(c.theme));
        const auto chip = style.chip(false, true, false, false, true, true, c.dark, false);
        const auto segment = style.presetSegment(false, false, false, true, true, c.dark, false, false);
        const auto row = style.row(false, false, true, true, c.dark, false);
        for (const auto& look : {chip, segment, row}) {
            ASSERT_TRUE(look.overlay.visible);
            EXPECT_EQ(look.overlay.color.rgb(), c.ring.rgb());
            EXPECT_NE(look.overlay.color.rgb(), vorlanex::systemPalette(c.dark).color(QPalette::Highlight).rgb());
        }
    }
    vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
}

}  // namespace
}  // namespace beamwisp
