#include "BeamwispKit/Appearance/BeamwispPalette.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

struct DynamicCase {
    const char* name;
    bool dark;
    bool increasedContrast;
    PaletteColor night;
    PaletteColor solidSurface;
};
// Night blue ignores light and dark; the solid surface ignores contrast, so a high-contrast dark
// appearance still gets the dark surface and a high-contrast light one white.
constexpr DynamicCase kDynamic[] = {
    {"light", false, false, {0.149, 0.157, 0.4, 1}, {1, 1, 1, 1}},
    {"dark", true, false, {0.149, 0.157, 0.4, 1}, {0.11, 0.11, 0.122, 1}},
    {"light, increased contrast", false, true, {0.098, 0.102, 0.278, 1}, {1, 1, 1, 1}},
    {"dark, increased contrast", true, true, {0.098, 0.102, 0.278, 1}, {0.11, 0.11, 0.122, 1}},
};

TEST(BeamwispPaletteTest, DynamicColoursFollowOnlyTheirOwnSetting) {
    for (const auto& c : kDynamic) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeamwispPalette::night(c.increasedContrast), c.night);
        EXPECT_EQ(BeamwispPalette::solidSurface(c.dark), c.solidSurface);
    }
}

}  // namespace
}  // namespace beamwisp
