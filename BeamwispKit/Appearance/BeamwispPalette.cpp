/*
 * Picks one of two constant colours by a single flag, for the night blue and the solid surface.
 */
#include "BeamwispKit/Appearance/BeamwispPalette.hpp"

namespace beamwisp::BeamwispPalette {

PaletteColor night(bool increasedContrast) { return increasedContrast ? nightHighContrast : nightStandard; }

PaletteColor solidSurface(bool dark) { return dark ? solidSurfaceDark : solidSurfaceLight; }

}  // namespace beamwisp::BeamwispPalette
