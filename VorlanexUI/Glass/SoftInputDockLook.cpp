/*
 * Works out the inset's fill, shadow and surface kind; reduceTransparency changes the first and
 * last but never the shadow.
 */
#include "VorlanexUI/Glass/SoftInputDockLook.hpp"

namespace vorlanex::SoftGlass::Dock {

SoftDockInset inset(bool dark, bool reduceTransparency) {
    const SoftShadowLayer shadow{dark ? 0.20 : 0.05, 1, 1};
    if (reduceTransparency) return {cardSurface(dark), shadow, SoftSurfaceKind::solid};
    return {SoftRGBA::white(dark ? 0.15 : 0.62), shadow, SoftSurfaceKind::material};
}

}  // namespace vorlanex::SoftGlass::Dock
