#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// Draws an icon image scaled smoothly to the item's size; nothing without one. It has no
// accessible role, so assistive tools pass over it. Main thread only.
class AppIconImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // The side of the square it takes when nothing else sizes it.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
public:
    explicit AppIconImage(QQuickItem* parent = nullptr);

    const QImage& image() const { return m_image; }
    // Notifies only when the image is another one (another cacheKey).
    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }
    qreal size() const { return m_size; }
    void setSize(qreal size);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void sizeChanged();

private:
    QImage m_image;
    qreal m_size = 16;
};

}  // namespace beamwisp
