/*
 * Paints an icon as a centred square and signals changes of the image or of its preferred size.
 */
#include "Beamwisp/Views/AppIcons/AppIconImage.hpp"

#include <QPainter>

namespace beamwisp {

AppIconImage::AppIconImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(m_size, m_size);
    setAntialiasing(true);
}

void AppIconImage::setImage(const QImage& image) {
    // Compares identity, not pixels: a separately built image with the same pixels still counts as
    // new.
    if (image.cacheKey() == m_image.cacheKey()) return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void AppIconImage::setSize(qreal size) {
    if (size == m_size) return;
    m_size = size;
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
}

void AppIconImage::paint(QPainter* painter) {
    if (m_image.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The shorter side rules: a 40 by 20 item draws a 20 by 20 icon at x 10, y 0.
    const qreal side = std::min(width(), height());
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_image);
}

}  // namespace beamwisp
