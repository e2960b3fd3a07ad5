/*
 * Paints the icon's shapes in two colours inside a Quick item. Each property setter emits the one
 * shared change signal when its value differs, and that signal schedules a repaint. Painting maps
 * the shapes into item coordinates itself and leaves the painter's transform alone, so line widths
 * and radii have to be scaled by hand.
 */
#include "Beamwisp/Views/StatusItem/NightLightMark.hpp"

#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"
#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace beamwisp {

NightLightMark::NightLightMark(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &NightLightMark::changed, this, [this] { update(); });
}

void NightLightMark::setIconState(const QString& state) {
    if (state == m_state) return;
    m_state = state;
    Q_EMIT changed();
}

void NightLightMark::setBeam(double beam) {
    if (beam == m_beam) return;
    m_beam = beam;
    Q_EMIT changed();
}

void NightLightMark::setWispColor(const QColor& color) {
    if (color == m_wispColor) return;
    m_wispColor = color;
    Q_EMIT changed();
}

void NightLightMark::setLampColor(const QColor& color) {
    if (color == m_lampColor) return;
    m_lampColor = color;
    Q_EMIT changed();
}

void NightLightMark::paint(QPainter* painter) {
    const QSizeF size(width(), height());
    const double g = MenuBarIcon::fittingScale(size);
    const QTransform canvas = MenuBarIcon::centredIn(size, g);
    // Qt applies the left factor first: the wisp is shrunk into icon units, then placed on the
    // item. In a 44 x 36 item g is 2, so the wisp's centre line x = 9 goes to 6.8 and then to
    // 13.6.
    const QTransform wisp = IconGeometry::iconTransform() * canvas;
    const bool awake = m_state == QLatin1String("awake");
    // Any other text, "paused" included, gives outlined wings and an unlit lamp.
    const bool lit = awake || m_state == QLatin1String("automatic");
    painter->setRenderHint(QPainter::Antialiasing);

    const QPointF bulb = canvas.map(IconGeometry::bulbCentre);
    // The halo is painted first so that the icon lies on top of it.
    if (m_beam > 0) {
        const double radius = 9 * g;
        QRadialGradient halo(bulb, radius);
        QColor inner = m_lampColor;
        // The beam is capped at 1 and multiplied by the lamp colour's own alpha: beam 0.5 with
        // alpha 0.8 gives 0.4. The outer stop keeps the same colour at alpha 0, so only the
        // opacity fades.
        inner.setAlphaF(std::min(m_beam, 1.0) * m_lampColor.alphaF());
        QColor outer = m_lampColor;
        outer.setAlphaF(0);
        halo.setColorAt(0, inner);
        halo.setColorAt(1, outer);
        painter->setPen(Qt::NoPen);
        painter->setBrush(halo);
        painter->drawEllipse(bulb, radius, radius);
    }

    const auto pen = [g](const QColor& colour) {
        // One icon unit wide, but not below 1, so outlines stay visible in small items: at g = 0.5
        // the width is still 1.
        QPen made(colour, std::max(g, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        made.setMiterLimit(10);
        return made;
    };
    QPainterPath wings = wisp.map(IconGeometry::wingsPath(1));
    wings.setFillRule(Qt::WindingFill);
    if (awake)
        painter->fillPath(wings, m_wispColor);
    else
        painter->strokePath(wings, pen(m_wispColor));
    painter->fillPath(wisp.map(IconGeometry::bodyPath()), m_wispColor);
    painter->fillPath(wisp.map(IconGeometry::antennaePath()), m_wispColor);

    painter->strokePath(canvas.map(IconGeometry::postPath()), pen(m_lampColor));
    const QPainterPath shade = canvas.map(IconGeometry::shadePath());
    if (lit) {
        painter->fillPath(shade, m_lampColor);
        QPainterPath light;
        const double radius = IconGeometry::bulbRadius * g;
        light.addEllipse(bulb, radius, radius);
        painter->fillPath(light, m_lampColor);
    } else {
        painter->strokePath(shade, pen(m_lampColor));
    }
}

}  // namespace beamwisp
