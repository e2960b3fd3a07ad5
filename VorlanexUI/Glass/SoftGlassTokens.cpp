/*
 * Picks opaque palette colours by scheme and works out nested corner radii.
 */
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

#include <algorithm>

namespace vorlanex::SoftGlass {
namespace {

// Both colours have the same type, so swapping them still compiles.
SoftRGBA opaque(bool dark, std::uint32_t light, std::uint32_t darkValue) {
    return SoftRGBA::hex(dark ? darkValue : light, 1);
}

}  // namespace

SoftRGBA ink(bool dark) { return opaque(dark, Palette::inkLight, Palette::inkDark); }
SoftRGBA solidSurface(bool dark) { return opaque(dark, Palette::surfaceLight, Palette::surfaceDark); }
SoftRGBA cardSurface(bool dark) { return opaque(dark, Palette::cardLight, Palette::cardDark); }
SoftRGBA activeColor(bool dark) { return opaque(dark, Palette::activeLight, Palette::activeDark); }

// With a minimum of 4, outer 22 and inset 8 give 14, while inset 20 gives 4.
double concentric(double outer, double inset, double minimum) { return std::max(outer - inset, minimum); }

}  // namespace vorlanex::SoftGlass
