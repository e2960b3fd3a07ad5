#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"
#include "VorlanexUI/Glass/SoftRGBA.hpp"

namespace vorlanex {

// The lighter well an inset dock is set into its surroundings with: its fill, the one shadow the
// fill casts and the kind of surface whose hairline lies over it.
struct SoftDockInset {
    SoftRGBA fill;
    SoftShadowLayer shadow;
    SoftSurfaceKind hairlineKind = SoftSurfaceKind::material;
    friend bool operator==(const SoftDockInset&, const SoftDockInset&) = default;
};

// The input dock: a field above a row of leading and trailing accessories. Lengths in points.
namespace SoftGlass::Dock {

inline constexpr double spacing = 12;  // between the field and the row
inline constexpr double fieldFontSize = 13.5;
inline constexpr double fieldPadding = 6;  // on either side of the field
inline constexpr double rowSpacing = 4;
inline constexpr double minimumGap = 8;                    // the spacer between the accessories
inline constexpr double rowHeight = Size::capsuleRegular;  // a regular capsule, an icon button
inline constexpr double padding = 16;

// Under reduce transparency the opaque card colour with the solid hairline; otherwise white at
// 0.15 (dark) or 0.62 (light) with the material hairline.
SoftDockInset inset(bool dark, bool reduceTransparency);

}  // namespace SoftGlass::Dock

}  // namespace vorlanex
