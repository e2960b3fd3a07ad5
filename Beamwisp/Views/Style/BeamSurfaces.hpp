#pragma once

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <optional>

namespace beamwisp {

vorlanex::SoftRGBA softColor(const PaletteColor& colour);

// The line drawn inside a surface's edge (never outside it); takes no pointer events.
struct BeamEdge {
    vorlanex::SoftRGBA colour;
    double width = 0;
    friend bool operator==(const BeamEdge&, const BeamEdge&) = default;
};

// The floating glass surface behind a view: its fill with two shadows cast by the fill, and its
// edge in front. Without a desktop blur the material is the solid surface colour, slightly
// see-through; reduce transparency makes it solid. Increased contrast changes only the edge.
struct BeamGlassSurfaceLook {
    vorlanex::SoftRGBA fill;
    vorlanex::SoftShadow shadow;
    BeamEdge edge;
    friend bool operator==(const BeamGlassSurfaceLook&, const BeamGlassSurfaceLook&) = default;
};

namespace BeamGlassSurface {
// How see-through the material is without reduce transparency.
inline constexpr double materialOpacity = 0.92;
inline constexpr vorlanex::SoftShadow shadow{{0.04, 2, 1}, {0.09, 32, 12}};
BeamGlassSurfaceLook look(bool dark, bool increasedContrast, bool reduceTransparency);
}  // namespace BeamGlassSurface

// The quiet well behind a group of rows: the track fill, or the hover fill while a hoverable well
// is under the pointer, and the solid surface's hairline as one line inside its edge.
struct BeamGroupWellLook {
    vorlanex::SoftRGBA fill;
    std::optional<BeamEdge> edge;  // absent when the recipe has no colour
    friend bool operator==(const BeamGroupWellLook&, const BeamGroupWellLook&) = default;
};

namespace BeamGroupWell {
BeamGroupWellLook look(bool hoverable, bool hovering, bool dark, bool increasedContrast);
// Changes of the fill: a spring, or a short ease-in-out under reduce motion.
vorlanex::SoftAnimation fillAnimation(bool reduceMotion);
// What a well remembers of a pointer report: only a hoverable one hovers.
bool hovering(bool hoverable, bool pointerInside);
}  // namespace BeamGroupWell

// One colour of a hairline recipe for a single line: its inner colour, else its outer one.
std::optional<vorlanex::SoftRGBA> singleLineColour(const vorlanex::SoftHairline& hairline);

}  // namespace beamwisp
