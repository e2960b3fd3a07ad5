/*
 * Reduces the three kinds of hover effect to two facts, a wanted scale and whether there is a
 * wash, then derives the look from those and the current state.
 */
#include "VorlanexUI/Glass/SoftHoverEffect.hpp"

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

namespace vorlanex {

SoftHoverLook softHoverLook(const SoftHoverEffect& effect, bool hovering, bool isEnabled, bool dark,
                            bool increasedContrast, bool reduceMotion) {
    const bool active = hovering && isEnabled;
    SoftHoverLook look;
    // Stays 1 for an effect that only fills, so such a view never grows.
    double wanted = 1;
    if (const auto* lift = std::get_if<SoftHoverLift>(&effect)) wanted = lift->scale;
    if (const auto* fill = std::get_if<SoftHoverFill>(&effect)) {
        look.hasWash = true;
        look.washRadius = fill->radius;
    }
    if (const auto* both = std::get_if<SoftHoverLiftAndFill>(&effect)) {
        wanted = both->scale;
        look.hasWash = true;
        look.washRadius = both->radius;
    }
    if (look.hasWash) {
        look.wash = SoftGlass::fill(SoftFillRole::hover, dark, increasedContrast);
        look.washOpacity = active ? 1 : 0;
    }
    // An inactive view skips hoverScale and gets exactly 1, whatever scale the effect asks for.
    look.scale = active ? SoftGlass::hoverScale(wanted, reduceMotion) : 1;
    return look;
}

}  // namespace vorlanex
