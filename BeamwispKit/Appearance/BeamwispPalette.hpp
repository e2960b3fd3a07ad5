#pragma once

namespace beamwisp {

// A colour of the program's palette: sRGB components and opacity, each 0 … 1.
struct PaletteColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;
    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

// The program's own colours, kept once here so that the application and the widget draw the same
// ones. Four look the same in every appearance; the night blue follows only the contrast setting,
// the solid surface only light or dark.
namespace BeamwispPalette {

inline constexpr PaletteColor indigo{0.353, 0.373, 0.769, 1};
inline constexpr PaletteColor periwinkle{0.545, 0.561, 0.969, 1};
inline constexpr PaletteColor amber{1.0, 0.74, 0.36, 1};
inline constexpr PaletteColor ember{0.93, 0.55, 0.18, 1};

inline constexpr PaletteColor nightStandard{0.149, 0.157, 0.4, 1};
inline constexpr PaletteColor nightHighContrast{0.098, 0.102, 0.278, 1};
inline constexpr PaletteColor solidSurfaceDark{0.11, 0.11, 0.122, 1};
inline constexpr PaletteColor solidSurfaceLight{1, 1, 1, 1};

// The same in light and dark; darker under increased contrast.
PaletteColor night(bool increasedContrast);
// Near-black in dark mode, white otherwise; contrast changes nothing.
PaletteColor solidSurface(bool dark);

}  // namespace BeamwispPalette
}  // namespace beamwisp
