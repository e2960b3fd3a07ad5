/*
 * Turns a state, a wing spread and a colour into the status icon, using the shared geometry.
 * Drawing works purely in icon units, and the caller's transform decides size and direction.
 * Rendering wraps that in a square transparent image, and the cached form keeps each rendered
 * image under a key made of state, spread, tone and side.
 */
#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"

#include "Beamwisp/Views/StatusItem/IconGeometry.hpp"
#include "Foundation/Numbers.hpp"

#include <QPen>

#include <algorithm>
#include <map>
#include <tuple>

namespace beamwisp::MenuBarIcon {
namespace {

constexpr double lineWidth = 1;
constexpr double lightArcWidth = 1.5;
// The clear stroke is 2.1 wider than the slash, which leaves a gap of 1.05 units on each side of
// it.
constexpr double slashClearWidth = 3.4;
constexpr double slashWidth = 1.3;

// The lamp is lit in two states, but only awake also fills the wings; automatic shows outlined
// wings beside a lit lamp.
bool isLit(MenuBarIconState state) { return state == MenuBarIconState::awake || state == MenuBarIconState::automatic; }

void setLineWidth(QPainter& painter, double width) {
    QPen pen = painter.pen();
    pen.setWidthF(width);
    painter.setPen(pen);
}

// Takes its colour from the pen, since draw() leaves the brush empty so that drawPath() gives
// outlines only.
void fill(QPainter& painter, const QPainterPath& path) { painter.fillPath(path, painter.pen().color()); }

}  // namespace

std::string cacheKey(MenuBarIconState state, double spread) {
    std::string number = shortestDoubleText(spread);
    // A spread of 1 gives "1" and becomes "1.0"; text that already has a point or an exponent is
    // left as it is.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return std::string(state.rawValue()) + "-" + number;
}

QColor colour(PanelTone tone) { return tone == PanelTone::dark ? QColor(Qt::white) : QColor(Qt::black); }

// The negative y scale turns the icon upright, and the vertical offset puts y = 0 at the icon's
// bottom edge. For a 22 x 22 area at scale 1 the offset is (22 + 18) / 2 = 20, so y = 0 lands at
// 20 and y = 18 at 2, with 2 units free above and below.
QTransform centredIn(QSizeF size, double scale) {
    return QTransform(scale, 0, 0, -scale, (size.width() - designWidth * scale) / 2,
                      (size.height() + designHeight * scale) / 2);
}

double fittingScale(QSizeF size) { return std::min(size.width() / designWidth, size.height() / designHeight); }

void draw(QPainter& painter, MenuBarIconState state, double spread, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);

    const QTransform& wisp = IconGeometry::iconTransform();
    QPainterPath wings = wisp.map(IconGeometry::wingsPath(spread));
    // Under the default odd-even rule, any overlap between the upper and lower wing of a side
    // would become a hole.
    wings.setFillRule(Qt::WindingFill);
    if (state == MenuBarIconState::awake)
        fill(painter, wings);
    else
        painter.drawPath(wings);
    fill(painter, wisp.map(IconGeometry::bodyPath()));
    fill(painter, wisp.map(IconGeometry::antennaePath()));

    painter.drawPath(IconGeometry::postPath());
    if (isLit(state))
        fill(painter, IconGeometry::shadePath());
    else
        painter.drawPath(IconGeometry::shadePath());

    if (isLit(state)) {
        QPainterPath bulb;
        bulb.addEllipse(IconGeometry::bulbCentre, IconGeometry::bulbRadius, IconGeometry::bulbRadius);
        fill(painter, bulb);
        setLineWidth(painter, lightArcWidth);
        painter.drawPath(IconGeometry::lightArcPath());
        setLineWidth(painter, lineWidth);
    }
    if (state == MenuBarIconState::paused) {
        // A wider clear stroke first cuts a gap through everything under the slash, so it stands
        // off from the drawing.
        const QPainter::CompositionMode mode = painter.compositionMode();
        // Clearing erases whatever the target holds under the stroke, not just the icon, so the
        // target needs alpha and anything behind the icon should be drawn separately.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        setLineWidth(painter, slashClearWidth);
        painter.drawLine(IconGeometry::slashStart, IconGeometry::slashEnd);
        painter.setCompositionMode(mode);
        setLineWidth(painter, slashWidth);
        painter.drawLine(IconGeometry::slashStart, IconGeometry::slashEnd);
    }
    painter.restore();
}

QImage render(MenuBarIconState state, double spread, PanelTone tone, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Icon units onto the square: as large as fits, centred, y turned downwards.
    painter.setTransform(centredIn(QSizeF(side, side), side / designWidth), true);
    draw(painter, state, spread, colour(tone));
    painter.end();
    return image;
}

// Nothing is evicted, and map nodes do not move on insertion, so a returned reference stays valid
// as more images are added. Every new spread value adds an entry.
const QImage& image(MenuBarIconState state, double spread, PanelTone tone, int side) {
    static std::map<std::tuple<std::string, PanelTone, int>, QImage> cache;
    auto key = std::make_tuple(cacheKey(state, spread), tone, side);
    auto found = cache.find(key);
    if (found == cache.end()) {
        QImage made = render(state, spread, tone, side);
        // Set only after painting, because a painter on an image with a ratio of 2 would scale the
        // drawing a second time.
        made.setDevicePixelRatio(side / designWidth);
        found = cache.emplace(std::move(key), std::move(made)).first;
    }
    return found->second;
}

}  // namespace beamwisp::MenuBarIcon
