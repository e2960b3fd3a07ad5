/*
 * Answers QML's requests for colours, sizes and looks by calling the style functions and
 * converting their results to Qt value types. A button request takes one path: buttonState()
 * gathers the flags and the focus colour, a style's look() decides, and buttonValue() flattens the
 * result. Surfaces go straight from their look() to the conversion. The bridge keeps no state of
 * its own between calls.
 */
#include "Beamwisp/Views/Style/BeamStyleBridge.hpp"

#include "Beamwisp/Views/Style/BeamButtonStyles.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Theme/Contrast.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

namespace beamwisp {
namespace {

using vorlanex::softColor;

// Two functions named softColor run in turn: the qualified one makes a SoftRGBA from the palette
// entry, the other makes a QColor from that.
QColor paletteColour(const PaletteColor& colour) { return softColor(beamwisp::softColor(colour)); }

// A missing edge becomes the default value, not visible and 0 wide, so callers need no separate
// test for an absent line.
BeamLineValue lineValue(const std::optional<BeamEdge>& edge) {
    if (!edge) return {};
    return {true, softColor(edge->colour), edge->width};
}

BeamButtonLookValue buttonValue(const BeamButtonLook& look) {
    BeamButtonLookValue value;
    value.hasText = look.text.has_value();
    // Without a text colour, `text` stays an invalid QColor, so `hasText` must be checked before
    // it is used.
    if (look.text) value.text = softColor(*look.text);
    value.semibold = look.semibold;
    value.hasFill = look.fill.has_value();
    // A missing fill becomes transparent, not invalid, so painting it anyway shows nothing.
    value.fill = look.fill ? softColor(look.fill->colour) : QColor(Qt::transparent);
    // The shadow value is built from two layers, but a button fill has just one; the second is
    // always none.
    value.shadow = vorlanex::shadowValue(
        {look.fill ? look.fill->shadow : vorlanex::SoftShadowLayer::none(), vorlanex::SoftShadowLayer::none()});
    value.overlay = lineValue(look.overlay);
    value.scale = look.scale;
    value.opacity = look.opacity;
    return value;
}

BeamButtonState buttonState(bool pressed, bool hovering, bool enabled, bool focused, bool dark, bool increasedContrast,
                            bool reduceMotion) {
    // The accent is looked up on each call, focused or not; the style then uses it only when
    // `focused` is set.
    const QColor focus = vorlanex::VorlanexThemeColor::current(vorlanex::VorlanexThemeColor::Token::accent, dark,
                                                               vorlanex::systemPalette(dark));
    // Filled by position, and the first seven members are all bool: reordering BeamButtonState
    // without changing this line would still compile and mix the flags up.
    return {pressed, hovering, enabled, focused, dark, increasedContrast, reduceMotion, vorlanex::softRGBA(focus)};
}

}  // namespace

QColor BeamStyleBridge::indigo() { return paletteColour(BeamwispPalette::indigo); }
QColor BeamStyleBridge::periwinkle() { return paletteColour(BeamwispPalette::periwinkle); }
QColor BeamStyleBridge::amber() { return paletteColour(BeamwispPalette::amber); }
QColor BeamStyleBridge::ember() { return paletteColour(BeamwispPalette::ember); }
double BeamStyleBridge::cornerRadius() { return BeamButtonShape::cornerRadius; }
double BeamStyleBridge::segmentHeight() { return PresetSegmentStyle::minimumHeight; }
double BeamStyleBridge::chipHeight() { return ChipButtonStyle::minimumHeight; }
double BeamStyleBridge::chipPadding() { return ChipButtonStyle::compactPadding; }
double BeamStyleBridge::rowHeight() { return RowButtonStyle::minimumHeight; }
double BeamStyleBridge::rowPadding() { return RowButtonStyle::horizontalPadding; }

QColor BeamStyleBridge::indigoOn(const QColor& ground) const {
    using namespace vorlanex::Contrast;
    // The ground counts as dark when white contrasts with it more than black does; a tie counts as
    // light. On black this picks periwinkle, moved toward white if needed; on white it picks
    // indigo, moved toward black.
    const bool dark = ratio(Qt::white, ground) > ratio(Qt::black, ground);
    return reaching(dark ? periwinkle() : indigo(), dark ? Qt::white : Qt::black, {ground}, textMinimum);
}

QColor BeamStyleBridge::night(bool increasedContrast) const {
    return paletteColour(BeamwispPalette::night(increasedContrast));
}

QColor BeamStyleBridge::solidSurface(bool dark) const { return paletteColour(BeamwispPalette::solidSurface(dark)); }

BeamSurfaceLookValue BeamStyleBridge::glassSurface(bool dark, bool increasedContrast, bool reduceTransparency) const {
    const auto look = BeamGlassSurface::look(dark, increasedContrast, reduceTransparency);
    return {softColor(look.fill), vorlanex::shadowValue(look.shadow), lineValue(look.edge)};
}

BeamSurfaceLookValue BeamStyleBridge::groupWell(bool hoverable, bool hovering, bool dark,
                                                bool increasedContrast) const {
    const auto look = BeamGroupWell::look(hoverable, hovering, dark, increasedContrast);
    // A well's look has no shadow, so the value type it shares with the glass surface is given an
    // empty one.
    return {softColor(look.fill), vorlanex::shadowValue(vorlanex::SoftShadow::none()), lineValue(look.edge)};
}

vorlanex::SoftAnimationValue BeamStyleBridge::groupWellAnimation(bool reduceMotion) const {
    return vorlanex::animationValue(BeamGroupWell::fillAnimation(reduceMotion));
}

bool BeamStyleBridge::groupWellHovers(bool hoverable, bool pointerInside) const {
    // groupWell() tests `hoverable` again, so a hover flag left over from when the well was
    // hoverable does not change its fill.
    return BeamGroupWell::hovering(hoverable, pointerInside);
}

BeamLineValue BeamStyleBridge::hairline(bool dark, bool increasedContrast) const {
    const auto look = BeamHairline::look(dark, increasedContrast);
    // Always visible, since the look falls back to a faint ink. The look's height travels as the
    // line's width.
    return {true, softColor(look.colour), look.height};
}

BeamButtonLookValue BeamStyleBridge::presetSegment(bool selected, bool pressed, bool hovering, bool enabled,
                                                   bool focused, bool dark, bool increasedContrast,
                                                   bool reduceMotion) const {
    return buttonValue(PresetSegmentStyle{selected}.look(
        buttonState(pressed, hovering, enabled, focused, dark, increasedContrast, reduceMotion)));
}

vorlanex::SoftAnimationValue BeamStyleBridge::presetSegmentPress(bool pressed, bool reduceMotion) const {
    return vorlanex::animationValue(PresetSegmentStyle::pressAnimation(pressed, reduceMotion));
}

bool BeamStyleBridge::presetSegmentHovers(bool pointerInside, bool enabled) const {
    // PresetSegmentStyle::look() does not combine hover with `enabled`, so the `hovering` given to
    // presetSegment() should have passed through here.
    return PresetSegmentStyle::hovering(pointerInside, enabled);
}

BeamButtonLookValue BeamStyleBridge::chip(bool selected, bool compact, bool pressed, bool hovering, bool enabled,
                                          bool focused, bool dark, bool increasedContrast) const {
    // The final false stands for reduce motion, which the chip's look does not read. `compact` has
    // no effect on the result either; only the chip's padding depends on it.
    return buttonValue(ChipButtonStyle{selected, compact}.look(
        buttonState(pressed, hovering, enabled, focused, dark, increasedContrast, false)));
}

BeamButtonLookValue BeamStyleBridge::row(bool pressed, bool hovering, bool enabled, bool focused, bool dark,
                                         bool increasedContrast) const {
    // Reduce motion is again false because the row's look ignores it. The result has `hasText`
    // false, as rows set no label colour.
    return buttonValue(
        RowButtonStyle{}.look(buttonState(pressed, hovering, enabled, focused, dark, increasedContrast, false)));
}

}  // namespace beamwisp
