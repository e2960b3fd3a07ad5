/*
 * Paints a mark in one colour by mapping vector paths from an 18-unit square onto the item.
 * Setters that see a new value emit one shared signal, which the constructor ties to a repaint, so
 * paint() picks the fields up later.
 */
#include "Beamwisp/Views/StatusItem/WispMark.hpp"

#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"

#include <QPainter>

#include <algorithm>

namespace beamwisp {

namespace {
constexpr double wispSide = 18;
}

WispMark::WispMark(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &WispMark::changed, this, [this] { update(); });
}

void WispMark::setFilled(bool filled) {
    if (filled == m_filled) return;
    m_filled = filled;
    Q_EMIT changed();
}

void WispMark::setSpread(double spread) {
    if (spread == m_spread) return;
    m_spread = spread;
    Q_EMIT changed();
}

void WispMark::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    Q_EMIT changed();
}

// Grows with the canvas but stops at 1: side 18 gives 1.15, while sides below about 15.7 all give
// 1.
double WispMark::strokeWidth(double side) { return std::max(1.15 * side / wispSide, 1.0); }

void WispMark::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    // The smaller side sets the scale, so a 36 by 24 item gets d = 24 / 18, a left offset of 6,
    // and unit y 0 at canvas y 24.
    const double d = std::min(w, h) / wispSide;
    // The wisp's units, y up, onto the canvas, y down, centred.
    const QTransform transform(d, 0, 0, -d, (w - wispSide * d) / 2, (h + wispSide * d) / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath wings = transform.map(IconGeometry::wingsPath(m_spread));
    if (m_filled) {
        painter->fillPath(wings, m_color);
    } else {
        // The path is already in canvas units here, so the pen width is not scaled a second time.
        QPen pen(m_color, strokeWidth(std::min(w, h)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->strokePath(wings, pen);
    }
    painter->fillPath(transform.map(IconGeometry::bodyPath()), m_color);
    painter->fillPath(transform.map(IconGeometry::antennaePath()), m_color);
}

}  // namespace beamwisp
