/*
 * Maps wisp outlines from grid units into a target rectangle.
 */
#include "widget/WispShape.hpp"

#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"

#include <algorithm>

namespace beamwisp {
namespace {
constexpr double gridSide = 18;
}

QTransform WispShape::gridTransform(const QRectF& rect) {
    const double s = std::min(rect.width(), rect.height()) / gridSide;
    // The negative vertical scale turns the upward grid over for Qt's downward y. For a 36 x 20
    // rectangle at the origin, s is 20 / 18, so grid (0, 0) lands at (8, 20) and (0, 18) at (8,
    // 0).
    return QTransform(s, 0, 0, -s, rect.left() + (rect.width() - gridSide * s) / 2,
                      rect.top() + (rect.height() + gridSide * s) / 2);
}

QPainterPath WispShape::wingsPath(double spread) { return IconGeometry::wingsPath(spread); }

QPainterPath WispShape::path(const QRectF& rect) const {
    const QTransform transform = gridTransform(rect);
    switch (part) {
    case Part::wings: return transform.map(wingsPath(1));
    case Part::body: return transform.map(IconGeometry::bodyPath());
    case Part::antennae: return transform.map(IconGeometry::antennaePath());
    }
    return {};
}

}  // namespace beamwisp
