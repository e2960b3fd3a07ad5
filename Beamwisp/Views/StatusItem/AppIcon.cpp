/*
 * Draws one picture, a rounded square with the status icon on it, through a shared routine that
 * takes any painter and a side length. The raster and SVG outputs differ only in the device they
 * hand to it, and the address form encodes the raster output as PNG.
 */
#include "Beamwisp/Views/StatusItem/AppIcon.hpp"

#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace beamwisp::AppIcon {
namespace {

constexpr int svgSide = 256;
const QColor background(90, 95, 196);  // indigo
constexpr double cornerShare = 0.22;   // of the side
constexpr double iconShare = 0.76;     // the status icon's width, of the side

void paint(QPainter& painter, double side) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(0, 0, side, side), side * cornerShare, side * cornerShare);
    // Icon units onto the square: centred, y turned downwards.
    painter.setTransform(MenuBarIcon::centredIn(QSizeF(side, side), side * iconShare / MenuBarIcon::designWidth), true);
    // The awake state draws no slash, whose clear stroke would also cut through the square behind
    // it.
    MenuBarIcon::draw(painter, MenuBarIconState::awake, MenuBarIcon::restingSpread, Qt::white);
}

}  // namespace

QImage image(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, side);
    painter.end();
    return image;
}

QByteArray svg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(svgSide, svgSide));
    generator.setViewBox(QRect(0, 0, svgSide, svgSide));
    generator.setTitle("Beamwisp");
    QPainter painter(&generator);
    paint(painter, svgSide);
    // The generator writes the document to the buffer when painting ends, so this must come before
    // the bytes are returned.
    painter.end();
    return bytes;
}

QUrl url(int side) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image(side).save(&buffer, "PNG");
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

}  // namespace beamwisp::AppIcon
