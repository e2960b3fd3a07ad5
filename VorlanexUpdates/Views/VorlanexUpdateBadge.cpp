/*
 * Stamps the update dot onto a copy of an icon: badged prepares pixels with an alpha channel and
 * passes their logical rectangle to draw, which gets the disc's size from diameter.
 */
#include "VorlanexUpdates/Views/VorlanexUpdateBadge.hpp"

#include <algorithm>
#include <cmath>

namespace vorlanex::VorlanexUpdateBadge {

double diameter(double height) {
    // A height of 14 gives 5.04, rounded to 5; a height of 22 gives 7.92, rounded to 8 and capped
    // at 6.
    return std::clamp(std::round(height * diameterRatio), minimumDiameter, maximumDiameter);
}

void draw(QPainter& painter, const QRectF& rect) {
    const double d = diameter(rect.height());
    const QRectF dot(rect.right() - d, rect.top(), d, d);
    const QPainter::CompositionMode previous = painter.compositionMode();
    painter.setPen(Qt::NoPen);
    // Clear leaves transparency whatever the brush colour, so the ring is cut first; cutting it
    // after the disc would erase the dot.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawEllipse(dot.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(dot);
    painter.setCompositionMode(previous);
}

QImage badged(const QImage& image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.detach();
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), result.deviceIndependentSize()));
    painter.end();
    return result;
}

}  // namespace vorlanex::VorlanexUpdateBadge
