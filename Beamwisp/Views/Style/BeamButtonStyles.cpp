/*
 * Turns a button's state into plain values for text, fill, overlay, scale and opacity, and leaves
 * the drawing to others. The three button styles start from a default look and set only what the
 * state calls for, so an unset fill or overlay means there is none. Where several flags compete,
 * the order of the tests decides which one shows.
 */
#include "Beamwisp/Views/Style/BeamButtonStyles.hpp"

#include "VorlanexUI/Glass/SoftButtonState.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

namespace beamwisp {

using vorlanex::SoftFillRole;
using vorlanex::SoftRGBA;
namespace SoftGlass = vorlanex::SoftGlass;

namespace {

SoftRGBA base(bool dark, double opacity) { return dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity); }

// Keeps the ink's colour channels but replaces its opacity: the argument is the final value, not a
// multiplier.
SoftRGBA primary(bool dark, double opacity) {
    SoftRGBA colour = SoftGlass::ink(dark);
    colour.opacity = opacity;
    return colour;
}

BeamEdge focusRing(const BeamButtonState& state) { return {state.focusRing, BeamButtonShape::focusRingWidth}; }

BeamButtonFill quiet(SoftFillRole role, const BeamButtonState& state) {
    return {SoftGlass::fill(role, state.dark, state.increasedContrast), vorlanex::SoftShadowLayer::none()};
}

}  // namespace

BeamHairlineLook BeamHairline::look(bool dark, bool increasedContrast) {
    // When the recipe has neither an inner nor an outer colour, the separator still gets one: ink
    // at 0.1.
    const auto hairline = SoftGlass::hairline(vorlanex::SoftSurfaceKind::solid, dark, increasedContrast);
    return {singleLineColour(hairline).value_or(primary(dark, 0.1)), hairline.width};
}

BeamButtonLook PresetSegmentStyle::look(const BeamButtonState& state) const {
    BeamButtonLook look;
    look.semibold = selected;
    // Hover is tested before contrast, so a hovered unselected segment gets 0.88 in either
    // contrast setting; 0.72 applies only without hover.
    if (!selected)
        look.text = base(state.dark, state.hovering ? 0.88 : state.increasedContrast ? 0.72 : 0.6);
    else if (state.increasedContrast)
        look.text = base(state.dark, 0.92);
    else
        look.text = softColor(state.dark ? BeamwispPalette::periwinkle : BeamwispPalette::indigo);

    // Selection comes first, so a selected segment keeps its raised fill while pressed or hovered.
    // Unselected and at rest, it has no fill.
    if (selected)
        look.fill = BeamButtonFill{SoftRGBA::white(state.dark ? 0.16 : 1), {state.dark ? 0.25 : 0.08, 1.5, 0.5}};
    else if (state.pressed || state.hovering)
        look.fill = quiet(state.pressed ? SoftFillRole::pressed : SoftFillRole::hover, state);

    // There is room for one overlay, so the focus ring replaces the contrast edge of a selected
    // segment.
    if (state.focused)
        look.overlay = focusRing(state);
    else if (selected && state.increasedContrast)
        look.overlay = BeamEdge{state.dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22), 1};

    // A press shows in one way only: scale 0.97, or opacity 0.8 under reduce motion.
    look.scale = state.pressed && !state.reduceMotion ? pressedScale : 1;
    // The opacities are alternatives and do not multiply: disabled and pressed gives 0.4, not
    // 0.32.
    look.opacity = !state.enabled                        ? BeamButtonShape::disabledOpacity
                   : state.pressed && state.reduceMotion ? reducedPressOpacity
                                                         : 1;
    return look;
}

vorlanex::SoftAnimation PresetSegmentStyle::pressAnimation(bool pressed, bool reduceMotion) {
    return SoftGlass::animation(SoftGlass::pressMotion(pressed), reduceMotion);
}

BeamButtonLook ChipButtonStyle::look(const BeamButtonState& state) const {
    BeamButtonLook look;
    look.semibold = selected;
    look.text = selected ? SoftRGBA::white(1) : primary(state.dark, 1);
    // Hover doubles the wash of an unselected chip from 0.06 to 0.12; a selected chip looks the
    // same with or without the pointer.
    look.fill =
        selected ? BeamButtonFill{softColor(BeamwispPalette::indigo), vorlanex::SoftShadowLayer::none()}
                 : BeamButtonFill{primary(state.dark, state.hovering ? 0.12 : 0.06), vorlanex::SoftShadowLayer::none()};
    if (state.focused)
        look.overlay = focusRing(state);
    else if (!selected && state.increasedContrast)
        look.overlay = BeamEdge{primary(state.dark, 0.45), 1};
    look.opacity = !state.enabled ? BeamButtonShape::disabledOpacity : state.pressed ? pressedOpacity : 1;
    return look;
}

BeamButtonLook RowButtonStyle::look(const BeamButtonState& state) const {
    BeamButtonLook look;
    // Pressed wins over hover. This style has no hovering() filter like the other two, so the
    // enabled test for hover is made here.
    if (state.pressed)
        look.fill = quiet(SoftFillRole::pressed, state);
    else if (state.hovering && state.enabled)
        look.fill = quiet(SoftFillRole::hover, state);
    if (state.focused) look.overlay = focusRing(state);
    look.opacity = state.enabled ? 1 : BeamButtonShape::disabledOpacity;
    return look;
}

}  // namespace beamwisp
