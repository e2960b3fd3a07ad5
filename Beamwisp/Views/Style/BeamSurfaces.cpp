/*
 * Works out the fill and edge of the glass surface and the group well from appearance flags alone.
 * The glass uses the palette's surface colour and edge values fixed here, while the well takes
 * both from the shared soft glass recipes.
 */
#include "Beamwisp/Views/Style/BeamSurfaces.hpp"

namespace beamwisp {

using vorlanex::SoftRGBA;
namespace SoftGlass = vorlanex::SoftGlass;

SoftRGBA softColor(const PaletteColor& colour) { return {colour.red, colour.green, colour.blue, colour.opacity}; }

std::optional<SoftRGBA> singleLineColour(const vorlanex::SoftHairline& hairline) {
    return hairline.inner ? hairline.inner : hairline.outer;
}

BeamGlassSurfaceLook BeamGlassSurface::look(bool dark, bool increasedContrast, bool reduceTransparency) {
    SoftRGBA fill = softColor(BeamwispPalette::solidSurface(dark));
    // Replaces the palette colour's opacity with 0.92; under reduce transparency the colour keeps
    // its own.
    if (!reduceTransparency) fill.opacity = materialOpacity;
    BeamEdge edge;
    // In light mode, more contrast turns the edge from white at 0.6, half a point wide, to black
    // at 0.3, one point wide.
    if (increasedContrast)
        edge = {dark ? SoftRGBA::white(0.6) : SoftRGBA::black(0.3), 1};
    else
        edge = {SoftRGBA::white(dark ? 0.1 : 0.6), 0.5};
    return {fill, shadow, edge};
}

BeamGroupWellLook BeamGroupWell::look(bool hoverable, bool hovering, bool dark, bool increasedContrast) {
    const auto role = hoverable && hovering ? vorlanex::SoftFillRole::hover : vorlanex::SoftFillRole::track;
    const auto hairline = SoftGlass::hairline(vorlanex::SoftSurfaceKind::solid, dark, increasedContrast);
    std::optional<BeamEdge> edge;
    // A recipe without colours leaves the edge absent, with no fallback like the separator's.
    if (const auto colour = singleLineColour(hairline)) edge = BeamEdge{*colour, hairline.width};
    return {SoftGlass::fill(role, dark, increasedContrast), edge};
}

vorlanex::SoftAnimation BeamGroupWell::fillAnimation(bool reduceMotion) {
    return SoftGlass::animation(vorlanex::SoftMotionRole::hover, reduceMotion);
}

bool BeamGroupWell::hovering(bool hoverable, bool pointerInside) { return hoverable && pointerInside; }

}  // namespace beamwisp
