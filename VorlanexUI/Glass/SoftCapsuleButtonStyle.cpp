/*
 * Resolves a capsule button's measurements and its momentary look from its prominence, size and
 * state. capsuleLook picks the label colour first, then the fill with its shadow or outline, and
 * last the scale and opacity that apply to every prominence. Nothing is stored, so a changed flag
 * needs a new call.
 */
#include "VorlanexUI/Glass/SoftCapsuleButtonStyle.hpp"

#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <algorithm>

namespace vorlanex {
namespace {

using Prominence = SoftCapsuleButtonStyle::Prominence;

SoftRGBA foreground(Prominence prominence, const SoftButtonState& state) {
    switch (prominence) {
    case Prominence::primary: return state.dark ? SoftRGBA::hex(SoftGlass::Palette::inkLight, 1) : SoftRGBA::white(1);
    case Prominence::accent: return SoftRGBA::white(0.95);
    case Prominence::secondary: {
        const double opacity = state.hovering() ? 0.75 : 0.55;
        return state.dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
    }
    }
    return SoftRGBA::white(1);
}

// The ink lightLabel() is not shared state: in the light scheme inkLight is this fill, while in
// the dark one foreground() uses it for the label on top.
SoftRGBA inkFill(const SoftButtonState& state) {
    using namespace SoftGlass::Palette;
    if (state.dark) return SoftRGBA::hex(state.hovering() ? inkHoverDark : inkDark, 1);
    return SoftRGBA::hex(state.hovering() ? inkHoverLight : inkLight, 1);
}

// A tight layer 1.5 blurred 1 down, and a wide one 6 blurred 5 down; both 0.30 in the dark.
SoftShadow raisedShadow(bool dark, double contactLight, double ambientLight) {
    return {{dark ? 0.30 : contactLight, 1.5, 1}, {dark ? 0.30 : ambientLight, 6, 5}};
}

}  // namespace

SoftCapsuleMetrics SoftGlass::capsuleMetrics(SoftCapsuleButtonStyle::Size size) {
    switch (size) {
    case SoftCapsuleButtonStyle::Size::small: return {12, 10, Size::capsuleSmall};
    case SoftCapsuleButtonStyle::Size::regular: return {13, 12, Size::capsuleRegular};
    case SoftCapsuleButtonStyle::Size::large: return {13.5, 16, Size::capsuleLarge};
    }
    // Reached only by a value outside the enumeration, which gets the regular measurements.
    return {13, 12, Size::capsuleRegular};
}

SoftCapsuleLook SoftGlass::capsuleLook(Prominence prominence, const SoftButtonState& state, const SoftRGBA& accent) {
    SoftCapsuleLook look;
    look.foreground = foreground(prominence, state);
    look.mediumWeight = prominence != Prominence::secondary;
    switch (prominence) {
    case Prominence::primary:
        look.fill = inkFill(state);
        look.shadow = raisedShadow(state.dark, 0.12, 0.10);
        break;
    case Prominence::accent:
        // Hovering adds 0.05 to each channel; at rest the amount is 0, which leaves a colour
        // already within 0 … 1 unchanged.
        look.fill = brightened(accent, state.hovering() ? accentHoverBrightening : 0);
        look.shadow = raisedShadow(state.dark, 0.10, 0.08);
        break;
    case Prominence::secondary:
        // Passing true makes fillRole end in rest at the latest, so the optional is never empty
        // and can be dereferenced.
        look.fill = fill(*state.fillRole(true), state.dark, state.increasedContrast);
        if (state.increasedContrast) look.outline = state.dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22);
        break;
    }
    look.scale = state.scale();
    // Disabled comes first, so a button both disabled and pressed draws at 0.45, not 0.8. Without
    // reduce motion a press leaves the opacity at 1 and shows through the scale.
    if (!state.enabled)
        look.opacity = disabledCapsuleOpacity;
    else if (state.pressed && state.reduceMotion)
        look.opacity = reducedPressOpacity;
    return look;
}

SoftRGBA SoftGlass::brightened(const SoftRGBA& colour, double amount) {
    // Clamping keeps bright accents valid: 0.98 raised by 0.05 stops at 1 rather than 1.03.
    const auto raise = [amount](double channel) { return std::clamp(channel + amount, 0.0, 1.0); };
    return {raise(colour.red), raise(colour.green), raise(colour.blue), colour.opacity};
}

}  // namespace vorlanex
