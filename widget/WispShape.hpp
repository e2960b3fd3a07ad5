#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

namespace beamwisp {

// One part of the wisp, drawn in code on an 18 x 18 grid whose y grows upwards, fitted into a
// rectangle: the grid is scaled uniformly by the smaller side and centred.
struct WispShape {
    enum class Part { wings, body, antennae };

    Part part = Part::body;

    // The part's outline inside `rect`.
    QPainterPath path(const QRectF& rect) const;

    // Grid point (x, y) to (minX + (w - 18s) / 2 + s x, minY + (h + 18s) / 2 - s y), s = min(w, h) / 18.
    static QTransform gridTransform(const QRectF& rect);
    // Both pairs of wings in grid units, squeezed about x = 9 by the spread (1: fully open); a
    // spread below 0.2 is drawn as 0.2. The shape always draws them fully open.
    static QPainterPath wingsPath(double spread);
};

}  // namespace beamwisp
