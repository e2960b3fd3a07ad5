#pragma once

#include <string>

namespace vorlanex {

// The outline of every glass surface: a rounded rectangle with continuous corners. Each corner
// is one cubic that leaves the straight edge 1.528 radii before the corner, so its curvature
// grows from nothing instead of jumping to 1 / radius, and that passes through the midpoint of
// a circular corner of the radius. Where the edges are too short for that, the corner shrinks
// towards a circular arc, so a radius of half the height gives fully round ends.
struct SoftSquircle {
    double width = 0;
    double height = 0;
    double radius = 0;

    // The same shape moved `inset` inwards on every edge (outwards when negative), its corners
    // concentric with these: radius − inset, never below 0.
    SoftSquircle inset(double amount) const;
    // The outline as SVG path data, its top left corner at (originX, originY), numbers in the C
    // locale: "M … L … C … Z".
    std::string svgPath(double originX = 0, double originY = 0) const;

    // How far along each edge the corner curve reaches, and how far from the corner its two
    // control points lie.
    double cornerReach() const;
    double cornerControl() const;
};

}  // namespace vorlanex
