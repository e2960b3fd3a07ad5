/*
 * Derives an icon button's colours, scale and opacity from its style and its momentary state.
 */
#include "VorlanexUI/Glass/SoftIconButtonStyle.hpp"

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

namespace vorlanex {

SoftIconButtonLook SoftGlass::iconButtonLook(const SoftIconButtonStyle& style, const SoftButtonState& state) {
    SoftIconButtonLook look;
    // Press and hover are tested before contrast, so a hovered button under increased contrast
    // gets 0.88, not 0.75.
    const double opacity = state.pressed || state.hovering() ? 0.88 : state.increasedContrast ? 0.75 : 0.55;
    look.foreground = state.dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
    if (const auto role = state.fillRole(style.showsRestingFill))
        look.fill = fill(*role, state.dark, state.increasedContrast);
    look.scale = state.scale();
    look.opacity = state.enabled ? 1 : disabledIconOpacity;
    return look;
}

}  // namespace vorlanex
