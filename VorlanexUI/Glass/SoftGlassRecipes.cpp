/*
 * Turns a role or kind and the appearance flags into concrete drawing values: lines, shadows,
 * fills, curves and scales. The functions keep no state, so they can be called in any order. fill
 * and materialFill take their opacity from fillOpacity and materialOpacity, so a changed opacity
 * reaches the colours too. The returns after the switches catch a number cast to an enumeration
 * without matching a case.
 */
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <algorithm>
#include <cmath>

namespace vorlanex::SoftGlass {

SoftSurfaceKind surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass) {
    if (reduceTransparency) return SoftSurfaceKind::solid;
    if (liquidGlassAvailable && allowsLiquidGlass) return SoftSurfaceKind::liquidGlass;
    return SoftSurfaceKind::material;
}

SoftHairline hairline(SoftSurfaceKind kind, bool dark, bool increasedContrast) {
    // Decided before the kind, so all kinds get the same single outer line, 1.0 wide instead of
    // 0.5.
    if (increasedContrast)
        return {Size::hairlineIncreasedContrast, std::nullopt, dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22)};
    switch (kind) {
    // Keeps a width but has neither line, so a caller must test inner and outer, not the width.
    case SoftSurfaceKind::liquidGlass: return {Size::hairline, std::nullopt, std::nullopt};
    case SoftSurfaceKind::material:
        return {Size::hairline, SoftRGBA::white(dark ? 0.16 : 0.60), SoftRGBA::black(dark ? 0.30 : 0.05)};
    case SoftSurfaceKind::solid:
        return {Size::hairline, dark ? SoftRGBA::white(0.09) : SoftRGBA::black(0.08), std::nullopt};
    }
    return {};
}

SoftShadow shadow(SoftElevation elevation, bool dark) {
    // The dark opacity comes first. Radius and offset are shared, so a scheme change alters only
    // the strength of a shadow, not its extent.
    const auto layer = [dark](double darkOpacity, double lightOpacity, double radius, double y) {
        return SoftShadowLayer{dark ? darkOpacity : lightOpacity, radius, y};
    };
    switch (elevation) {
    case SoftElevation::flat: return SoftShadow::none();
    case SoftElevation::card: return {layer(0.16, 0.06, 0.75, 0.5), layer(0.20, 0.08, 7, 4)};
    case SoftElevation::panel: return {layer(0.20, 0.05, 1, 1), layer(0.35, 0.12, 12, 8)};
    case SoftElevation::floating: return {layer(0.20, 0.04, 3, 2), layer(0.40, 0.12, 18, 12)};
    }
    return SoftShadow::none();
}

// Floating gives 12 + 3 × 18 + 4 = 70. Only the ambient layer is counted, which suffices while the
// contact layer reaches less far, here 2 + 3 × 3 = 11.
double shadowMaskOutset(const SoftShadow& shadow) { return std::abs(shadow.ambient.y) + 3 * shadow.ambient.radius + 4; }

double fillOpacity(SoftFillRole role, bool dark, bool increasedContrast) {
    // Added equally to each role, so their order of strength stays the same: dark hover goes from
    // 0.12 to 0.18.
    const double contrast = increasedContrast ? 0.06 : 0;
    switch (role) {
    case SoftFillRole::track: return (dark ? 0.07 : 0.05) + contrast;
    case SoftFillRole::rest: return (dark ? 0.08 : 0.068) + contrast;
    case SoftFillRole::hover: return (dark ? 0.12 : 0.10) + contrast;
    case SoftFillRole::pressed: return (dark ? 0.16 : 0.14) + contrast;
    }
    return contrast;
}

SoftRGBA fill(SoftFillRole role, bool dark, bool increasedContrast) {
    const double opacity = fillOpacity(role, dark, increasedContrast);
    return dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
}

double materialOpacity(SoftGlassMaterial material) {
    switch (material) {
    case SoftGlassMaterial::regular: return 0.92;
    case SoftGlassMaterial::thin: return 0.8;
    case SoftGlassMaterial::clear: return 0.62;
    }
    return 1;
}

SoftRGBA materialFill(SoftGlassMaterial material, bool dark) {
    SoftRGBA colour = solidSurface(dark);
    colour.opacity = materialOpacity(material);
    return colour;
}

SoftMotionCurve curve(SoftMotionRole role, bool reduceMotion) {
    // Checked before the role, so springs are replaced as well.
    if (reduceMotion) return SoftEaseInOut{Motion::reducedDuration};
    switch (role) {
    case SoftMotionRole::appear: return Motion::appear;
    case SoftMotionRole::dismiss: return SoftEaseOut{Motion::dismissDuration};
    case SoftMotionRole::selection: return Motion::selection;
    case SoftMotionRole::hover: return Motion::hover;
    case SoftMotionRole::press: return SoftEaseOut{Motion::pressDuration};
    case SoftMotionRole::pop: return Motion::pop;
    }
    return SoftEaseInOut{Motion::reducedDuration};
}

double appearScale(bool reduceMotion) { return reduceMotion ? 1 : Motion::appearScale; }
double pressScale(bool reduceMotion) { return reduceMotion ? 1 : Motion::pressScale; }
double hoverScale(double requested, bool reduceMotion) {
    // Written as a negation because comparisons with NaN are false. A request of 0.9 gives 1, and
    // 1.5 is cut to 1.02 below.
    if (reduceMotion || !(requested > 1)) return 1;  // NaN too
    return std::min(requested, Motion::maxHoverScale);
}

}  // namespace vorlanex::SoftGlass
