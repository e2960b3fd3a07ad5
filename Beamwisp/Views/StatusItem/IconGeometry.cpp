#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"

#include <QtMath>

#include <algorithm>

namespace beamwisp::IconGeometry {
namespace {

// Each figure's points are (x, y) pairs as designed; a cubic segment gives its end point, then its
// two control points.
QPainterPath leftWings() {
    QPainterPath path;
    path.moveTo(8, 11.5);
    path.cubicTo({5.8, 12.9}, {3, 13.6}, {1.3, 12.9});
    path.cubicTo({0.1, 11.9}, {0.7, 8.2}, {2.3, 6.4});
    path.cubicTo({3.9, 5}, {6.6, 6.4}, {8, 7.7});
    path.closeSubpath();
    path.moveTo(8, 6.9);
    path.cubicTo({6.2, 6.8}, {4.5, 5.7}, {4.4, 4.1});
    path.cubicTo({5, 2.7}, {7, 2.8}, {8, 3.6});
    path.closeSubpath();
    return path;
}

const QTransform mirror(-1, 0, 0, 1, 18, 0);

QTransform squeeze(double spread) {
    const double s = std::max(spread, minimumSpread);
    return QTransform(s, 0, 0, 1, 9 - 9 * s, 0);
}

}  // namespace

QPainterPath wingsPath(double spread) {
    const QPainterPath left = leftWings();
    const QTransform squeezed = squeeze(spread);
    QPainterPath path = squeezed.map(left);
    path.addPath((mirror * squeezed).map(left));
    return path;
}

QPainterPath antennaePath() {
    QPainterPath left;
    left.moveTo(8.7, 12.6);
    left.quadTo({6.2, 14.2}, {5.4, 16.9});
    left.quadTo({8.4, 16.4}, {8.7, 12.6});
    left.closeSubpath();
    QPainterPath path = left;
    path.addPath(mirror.map(left));
    return path;
}

QPainterPath bodyPath() {
    QPainterPath path;
    path.addRoundedRect(bodyRect, bodyCornerRadius, bodyCornerRadius);
    return path;
}

const QTransform& iconTransform() {
    static const QTransform transform(0.8, 0, 0, 0.8, -0.4, 2);
    return transform;
}

QPainterPath postPath() {
    QPainterPath path;
    path.moveTo(18.3, 18);
    path.lineTo(18.3, 14.6);
    return path;
}

QPainterPath shadePath() {
    QPainterPath path;
    path.moveTo(15.1, 10.7);
    path.cubicTo({15.3, 13.2}, {16.7, 14.6}, {18.3, 14.6});
    path.cubicTo({19.9, 14.6}, {21.3, 13.2}, {21.5, 10.7});
    path.closeSubpath();
    return path;
}

QPainterPath lightArcPath() {
    // Qt measures arc angles with y growing downwards; these units grow upwards, so the angles
    // change sign and counter-clockwise becomes a negative sweep.
    const QRectF bounds(lightArcCentre.x() - lightArcRadius, lightArcCentre.y() - lightArcRadius, 2 * lightArcRadius,
                        2 * lightArcRadius);
    QPainterPath path;
    path.arcMoveTo(bounds, -lightArcStartDegrees);
    path.arcTo(bounds, -lightArcStartDegrees, -(lightArcEndDegrees - lightArcStartDegrees));
    return path;
}

}  // namespace beamwisp::IconGeometry
