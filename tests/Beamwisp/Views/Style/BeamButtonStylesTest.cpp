/*
 * Checks the looks the button styles work out from a plain state value, with no window involved.
 * state() turns a few words into a BeamButtonState, the tables pair such states with expected
 * numbers, and each table's test runs its rows through the style's look(). The remaining tests
 * hold single rules: the palette of a selected segment or chip, when a pointer counts as hovering,
 * and how long a press animates. The tables are filled during start-up in the order of the file,
 * so kFocus and state() have to stay above them.
 */
#include "Beamwisp/Views/Style/BeamButtonStyles.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using vorlanex::SoftRGBA;

// Unlike the whites, blacks and indigos expected elsewhere here, so an overlay in this colour
// shows that the style took it from the state's focusRing.
const SoftRGBA kFocus{0.2, 0.4, 0.9, 1};

// Starts from BeamButtonState's defaults and changes one field per word. The ring colour is set
// even without "focused", so the rows without that word also show that the colour alone draws no
// ring. A word that matches nothing is skipped silently, the empty string included.
BeamButtonState state(std::initializer_list<const char*> flags) {
    BeamButtonState made;
    made.focusRing = kFocus;
    for (std::string_view flag : flags) {
        if (flag == "pressed") made.pressed = true;
        if (flag == "hovering") made.hovering = true;
        // The one word that clears a field instead of setting it.
        if (flag == "disabled") made.enabled = false;
        if (flag == "focused") made.focused = true;
        if (flag == "dark") made.dark = true;
        if (flag == "contrast") made.increasedContrast = true;
        if (flag == "reduceMotion") made.reduceMotion = true;
    }
    return made;
}

// An opacity lies between 0 and 1, so -1 makes a missing colour fail the comparison instead of
// reading an empty optional.
double opacityOf(const std::optional<SoftRGBA>& colour) { return colour ? colour->opacity : -1; }

TEST(BeamHairlineTest, HeightAndColourFollowContrast) {
    EXPECT_EQ(BeamHairline::look(true, false), (BeamHairlineLook{SoftRGBA::white(0.09), 0.5}));
    EXPECT_EQ(BeamHairline::look(false, false), (BeamHairlineLook{SoftRGBA::black(0.08), 0.5}));
    EXPECT_EQ(BeamHairline::look(true, true), (BeamHairlineLook{SoftRGBA::white(0.28), 1}));
    EXPECT_EQ(BeamHairline::look(false, true), (BeamHairlineLook{SoftRGBA::black(0.22), 1}));
}

// Weight and fill have no column: the test derives both from the selection and the state.
struct SegmentCase {
    const char* name;
    bool selected;
    BeamButtonState state;
    double textOpacity;
    std::optional<BeamEdge> overlay;
    double scale;
    double opacity;
};
// The text goes from 0.6 at rest to 0.72 with contrast, 0.88 hovered and 0.92 selected. A disabled
// segment keeps its text colour, and the whole segment is dimmed to 0.4 instead.
const SegmentCase kSegments[] = {
    {"resting", false, state({}), 0.6, std::nullopt, 1, 1},
    {"hovered", false, state({"hovering"}), 0.88, std::nullopt, 1, 1},
    {"increased contrast", false, state({"contrast"}), 0.72, std::nullopt, 1, 1},
    {"selected, increased contrast", true, state({"contrast", "dark"}), 0.92, BeamEdge{SoftRGBA::white(0.28), 1}, 1, 1},
    // The focus ring wins over the contrast edge, and the raised fill stays.
    {"selected and focused", true, state({"contrast", "focused"}), 0.92, BeamEdge{kFocus, 2}, 1, 1},
    {"pressed", false, state({"pressed"}), 0.6, std::nullopt, 0.97, 1},
    // Reduce motion: no shrinking, a dimmer segment instead.
    {"pressed under reduce motion", false, state({"pressed", "reduceMotion"}), 0.6, std::nullopt, 1, 0.8},
    {"disabled", false, state({"disabled", "contrast"}), 0.72, std::nullopt, 1, 0.4},
};

TEST(PresetSegmentStyleTest, Looks) {
    for (const auto& c : kSegments) {
        SCOPED_TRACE(c.name);
        const auto look = PresetSegmentStyle{c.selected}.look(c.state);
        EXPECT_DOUBLE_EQ(opacityOf(look.text), c.textOpacity);
        EXPECT_EQ(look.overlay, c.overlay);
        EXPECT_EQ(look.scale, c.scale);
        EXPECT_EQ(look.opacity, c.opacity);
        EXPECT_EQ(look.semibold, c.selected);
        // The resting, contrast and disabled rows thereby also check that no fill is drawn.
        EXPECT_EQ(look.fill.has_value(), c.selected || c.state.pressed || c.state.hovering);
    }
}

// In the dark the text turns to a lighter indigo and the solid white fill becomes white at 0.16.
TEST(PresetSegmentStyleTest, SelectedSegmentIsRaisedInThePalette) {
    const auto light = PresetSegmentStyle{true}.look(state({}));
    EXPECT_EQ(light.text, (SoftRGBA{0.353, 0.373, 0.769, 1}));
    EXPECT_EQ(light.fill, (BeamButtonFill{SoftRGBA::white(1), {0.08, 1.5, 0.5}}));
    const auto dark = PresetSegmentStyle{true}.look(state({"dark"}));
    EXPECT_EQ(dark.text, (SoftRGBA{0.545, 0.561, 0.969, 1}));
    EXPECT_EQ(dark.fill, (BeamButtonFill{SoftRGBA::white(0.16), {0.25, 1.5, 0.5}}));
    // Unselected and pressed: the quiet pressed fill, without a shadow.
    const auto pressed = PresetSegmentStyle{false}.look(state({"pressed", "dark"}));
    ASSERT_TRUE(pressed.fill.has_value());
    EXPECT_DOUBLE_EQ(pressed.fill->colour.opacity, 0.16);
    EXPECT_EQ(pressed.fill->shadow, vorlanex::SoftShadowLayer::none());
}

// hovering() takes the pointer first and enabled second. Its false answer becomes the empty word
// below, which state() skips; a true one would set the hover flag.
TEST(PresetSegmentStyleTest, ADisabledSegmentNeverHovers) {
    EXPECT_FALSE(PresetSegmentStyle::hovering(true, false));
    EXPECT_TRUE(PresetSegmentStyle::hovering(true, true));
    // So under the pointer it keeps the resting text and no fill.
    const auto look = PresetSegmentStyle{false}.look(
        state({"disabled", PresetSegmentStyle::hovering(true, false) ? "hovering" : ""}));
    EXPECT_DOUBLE_EQ(opacityOf(look.text), 0.6);
    EXPECT_FALSE(look.fill.has_value());
}

// The arguments are pressed and reduce motion. Only a release with full motion uses the spring;
// reduced motion takes 0.15 both ways.
TEST(PresetSegmentStyleTest, PressAnimation) {
    EXPECT_DOUBLE_EQ(PresetSegmentStyle::pressAnimation(true, false).duration, 0.12);
    EXPECT_DOUBLE_EQ(PresetSegmentStyle::pressAnimation(true, true).duration, 0.15);
    EXPECT_DOUBLE_EQ(PresetSegmentStyle::pressAnimation(false, true).duration, 0.15);
    EXPECT_GT(PresetSegmentStyle::pressAnimation(false, false).duration, 0.35);  // the spring settles
}

struct ChipCase {
    const char* name;
    bool selected;
    BeamButtonState state;
    // Not optional, as each chip here has a fill, even at rest.
    double fillOpacity;
    std::optional<BeamEdge> overlay;
    double opacity;
};
const ChipCase kChips[] = {
    {"resting", false, state({}), 0.06, std::nullopt, 1},
    // A chip hovers even when disabled.
    {"disabled under the pointer", false, state({"disabled", "hovering"}), 0.12, std::nullopt, 0.4},
    {"pressed", false, state({"pressed"}), 0.06, std::nullopt, 0.75},
    {"increased contrast", false, state({"contrast"}), 0.06,
     BeamEdge{SoftRGBA{0.0823529, 0.0823529, 0.0823529, 0.45}, 1}, 1},
    {"focused beats the contrast edge", false, state({"contrast", "focused"}), 0.06, BeamEdge{kFocus, 2}, 1},
    {"selected never gets the contrast edge", true, state({"contrast"}), 1, std::nullopt, 1},
};

TEST(ChipButtonStyleTest, Looks) {
    for (const auto& c : kChips) {
        SCOPED_TRACE(c.name);
        const auto look = ChipButtonStyle{c.selected, false}.look(c.state);
        ASSERT_TRUE(look.fill.has_value());
        EXPECT_DOUBLE_EQ(look.fill->colour.opacity, c.fillOpacity);
        // Presence is compared first, so one missing edge fails here and the block below never
        // reads an empty optional.
        EXPECT_EQ(look.overlay.has_value(), c.overlay.has_value());
        if (look.overlay && c.overlay) {
            // The table rounds 21/255 to seven decimals, hence the tolerance.
            EXPECT_NEAR(look.overlay->colour.red, c.overlay->colour.red, 1e-6);
            EXPECT_DOUBLE_EQ(look.overlay->colour.opacity, c.overlay->colour.opacity);
            EXPECT_EQ(look.overlay->width, c.overlay->width);
        }
        EXPECT_EQ(look.opacity, c.opacity);
    }
}

TEST(ChipButtonStyleTest, SelectedChipIsIndigoWithWhiteText) {
    const auto look = ChipButtonStyle{true, true}.look(state({"dark"}));
    EXPECT_EQ(look.fill->colour, (SoftRGBA{0.353, 0.373, 0.769, 1}));
    EXPECT_EQ(look.text, SoftRGBA::white(1));
    EXPECT_TRUE(look.semibold);
    // The style's second field alone decides the padding: 8 when set, 0 when not.
    EXPECT_EQ((ChipButtonStyle{true, true}.horizontalPadding()), 8);
    EXPECT_EQ((ChipButtonStyle{true, false}.horizontalPadding()), 0);
    EXPECT_TRUE(ChipButtonStyle::hovering(true, false));
}

struct RowCase {
    const char* name;
    BeamButtonState state;
    std::optional<double> fillOpacity;
    double opacity;
};
// With both flags set, pressed wins over hovering: 0.16 instead of 0.12. The disabled row sets the
// hover flag and still expects no fill, so here look() itself must leave it out.
const RowCase kRows[] = {
    {"resting", state({}), std::nullopt, 1},
    {"hovered", state({"hovering", "dark"}), 0.12, 1},
    {"pressed", state({"pressed", "hovering", "dark"}), 0.16, 1},
    {"disabled under the pointer", state({"hovering", "disabled"}), std::nullopt, 0.4},
};

TEST(RowButtonStyleTest, Looks) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.name);
        const auto look = RowButtonStyle{}.look(c.state);
        EXPECT_EQ(look.fill.has_value(), c.fillOpacity.has_value());
        if (look.fill && c.fillOpacity) {
            EXPECT_DOUBLE_EQ(look.fill->colour.opacity, *c.fillOpacity);
        }
        EXPECT_FALSE(look.text.has_value());  // the label keeps its own colours
        EXPECT_EQ(look.opacity, c.opacity);
    }
    EXPECT_EQ(RowButtonStyle{}.look(state({"focused"})).overlay, (BeamEdge{kFocus, 2}));
}

}  // namespace
}  // namespace beamwisp
