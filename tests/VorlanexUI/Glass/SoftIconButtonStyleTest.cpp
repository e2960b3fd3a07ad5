#include "VorlanexUI/Glass/SoftIconButtonStyle.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

TEST(SoftIconButtonStyleTest, DefaultIsAPlainCircle) {
    const SoftIconButtonStyle plain = SoftIconButtonStyle::softIcon();
    EXPECT_DOUBLE_EQ(plain.diameter, 28);
    EXPECT_EQ(plain.cornerRadius, std::nullopt);
    EXPECT_FALSE(plain.showsRestingFill);
    EXPECT_DOUBLE_EQ(plain.shapeRadius(), 14);
    EXPECT_DOUBLE_EQ((SoftIconButtonStyle{28, 8, true}.shapeRadius()), 8);
}

// No background at rest unless it shows its resting fill; the hover and pressed washes
// otherwise; the glyph brightens with them and with increased contrast.
TEST(SoftIconButtonStyleTest, Looks) {
    struct Case {
        const char* name;
        bool resting;
        SoftButtonState state;
        std::optional<SoftRGBA> fill;
        SoftRGBA foreground;
        double scale, opacity;
    };
    const Case cases[] = {
        {"at rest, no resting fill", false, {}, std::nullopt, SoftRGBA::black(0.55), 1, 1},
        {"at rest, resting fill", true, {}, SoftRGBA::black(0.068), SoftRGBA::black(0.55), 1, 1},
        {"contrast", false, {false, false, true, false, true}, std::nullopt, SoftRGBA::black(0.75), 1, 1},
        {"hovered", false, {false, true}, SoftRGBA::black(0.10), SoftRGBA::black(0.88), 1, 1},
        {"pressed", false, {true, true}, SoftRGBA::black(0.14), SoftRGBA::black(0.88), 0.97, 1},
        {"pressed, dark", false, {true, true, true, true}, SoftRGBA::white(0.16), SoftRGBA::white(0.88), 0.97, 1},
        {"pressed, reduce motion: neither shrinks nor dims",
         false,
         {true, true, true, false, false, true},
         SoftRGBA::black(0.14),
         SoftRGBA::black(0.88),
         1,
         1},
        {"disabled under the pointer", false, {false, true, false}, std::nullopt, SoftRGBA::black(0.55), 1, 0.4},
        {"disabled, resting fill", true, {false, true, false}, SoftRGBA::black(0.068), SoftRGBA::black(0.55), 1, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoftIconButtonLook look = SoftGlass::iconButtonLook({28, std::nullopt, c.resting}, c.state);
        ASSERT_EQ(look.fill.has_value(), c.fill.has_value());
        if (c.fill) {
            EXPECT_NEAR(look.fill->opacity, c.fill->opacity, 1e-9);
            EXPECT_EQ(look.fill->red, c.fill->red);
        }
        EXPECT_EQ(look.foreground, c.foreground);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    }
}

}  // namespace
}  // namespace vorlanex
