#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace beamwisp {

// The shapes of the status icon, in its own units with y growing upwards. The wisp (wings, body,
// antennae) is designed in an 18 x 18 square, the whole icon, wisp and night light, in 22 x 18.
namespace IconGeometry {

// Spreads below this are drawn as this.
inline constexpr double minimumSpread = 0.2;

// Both pairs of wings, squeezed towards the body's centre line x = 9 by the spread (1: fully
// open). The right pair is the left pair mirrored about x = 9 before the squeeze.
QPainterPath wingsPath(double spread);
// The two antennae, each a closed leaf.
QPainterPath antennaePath();
QPainterPath bodyPath();
inline constexpr QRectF bodyRect{7.85, 2.8, 2.3, 10};
inline constexpr double bodyCornerRadius = 1.15;

// Shrinks the wisp onto the left of the icon: (x, y) lands at (0.8x - 0.4, 0.8y + 2).
const QTransform& iconTransform();

// The night light, in icon units (the icon transform does not move it).
QPainterPath postPath();
QPainterPath shadePath();
inline constexpr QPointF bulbCentre{18.3, 9.7};
inline constexpr double bulbRadius = 1.25;
// The light falling from the lamp: an arc through the bottom, under the bulb.
inline constexpr QPointF lightArcCentre{18.3, 10.4};
inline constexpr double lightArcRadius = 4.1;
inline constexpr double lightArcStartDegrees = 218;
inline constexpr double lightArcEndDegrees = 322;  // counter-clockwise from the start
QPainterPath lightArcPath();
// The paused slash, top left to bottom right.
inline constexpr QPointF slashStart{2, 17};
inline constexpr QPointF slashEnd{20.5, 1};

}  // namespace IconGeometry
}  // namespace beamwisp
