/*
 * Paints the wisp in layers, from the back: the halo's disc, the wings, then body and antennae.
 * The setters store a value and emit changed() only when it differs, and that signal schedules the
 * repaint, so paint() works from the three stored members alone. Colours are chosen by two static
 * functions that need no item.
 */
#include "widget/BeamingWisp.hpp"

#include "widget/WispShape.hpp"

#include <QPainter>

namespace beamwisp {

QColor toQColor(const PaletteColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.opacity));
}

BeamingWisp::BeamingWisp(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(haloSide, haloSide);
    connect(this, &BeamingWisp::changed, this, [this] { update(); });
}

std::optional<PaletteColor> BeamingWisp::halo(WidgetDisplay::Intensity beam, bool fullColor) {
    // Without full colour only the halo goes; wispColor() does not depend on this flag.
    if (!fullColor) return std::nullopt;
    const auto with = [](PaletteColor color, double opacity) {
        color.opacity = opacity;
        return color;
    };
    switch (beam) {
    case WidgetDisplay::Intensity::off: return std::nullopt;
    case WidgetDisplay::Intensity::soft: return with(BeamwispPalette::amber, 0.165);
    case WidgetDisplay::Intensity::bright: return with(BeamwispPalette::amber, 0.24);
    case WidgetDisplay::Intensity::warn: return with(BeamwispPalette::ember, 0.12);
    }
    // Reached when the value matches no case, which is possible because setBeam() casts any int
    // without checking its range.
    return std::nullopt;
}

PaletteColor BeamingWisp::wispColor(bool filled) {
    return filled ? BeamwispPalette::amber : PaletteColor{1, 1, 1, 0.75};
}

void BeamingWisp::setBeam(int beam) {
    const auto value = static_cast<WidgetDisplay::Intensity>(beam);
    if (value == m_beam) return;
    m_beam = value;
    Q_EMIT changed();
}

void BeamingWisp::setFilled(bool filled) {
    if (filled == m_filled) return;
    m_filled = filled;
    Q_EMIT changed();
}

void BeamingWisp::setFullColor(bool fullColor) {
    if (fullColor == m_fullColor) return;
    m_fullColor = fullColor;
    Q_EMIT changed();
}

void BeamingWisp::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    if (const auto color = halo(m_beam, m_fullColor)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(toQColor(*color));
        // The radius is fixed at 18, so the disc just touches the edges at the implicit size; a
        // larger item gets margins, not a larger halo.
        painter->drawEllipse(centre, haloSide / 2, haloSide / 2);
    }
    // At the implicit size the centre is (18, 18) and the wisp spans 5 to 31 on both axes.
    const QRectF wisp(centre.x() - wispSide / 2, centre.y() - wispSide / 2, wispSide, wispSide);
    const QColor color = toQColor(wispColor(m_filled));
    const QPainterPath wings = WispShape{WispShape::Part::wings}.path(wisp);
    if (m_filled) {
        painter->fillPath(wings, color);
    } else {
        // The stroke is centred on the outline, so outlined wings reach 0.8 further out than
        // filled ones.
        QPen pen(color, wingsLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->strokePath(wings, pen);
    }
    painter->fillPath(WispShape{WispShape::Part::body}.path(wisp), color);
    painter->fillPath(WispShape{WispShape::Part::antennae}.path(wisp), color);
}

}  // namespace beamwisp
