#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace vorlanex {

// The update dot on the status icon: a disc in the top-right corner with a thin ring of the icon
// erased around it. Only the alpha of what is drawn counts: the status item colours the icon and
// the dot alike.
namespace VorlanexUpdateBadge {

inline constexpr double diameterRatio = 0.36;
inline constexpr double minimumDiameter = 5;
inline constexpr double maximumDiameter = 6;
inline constexpr double ringWidth = 1.25;

// round-half-away(height × 0.36), kept within 5…6.
double diameter(double height);

// Draws the dot for an image rectangle in the painter's coordinates (y down).
void draw(QPainter& painter, const QRectF& rect);

// A new image of the same size and device pixel ratio: the given one with the dot drawn over it,
// in device-independent units. Texts the image carries (its description) come along.
QImage badged(const QImage& image);

}  // namespace VorlanexUpdateBadge
}  // namespace vorlanex
