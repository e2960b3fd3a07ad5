#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// The wisp alone, centred and as large as fits, in one colour: wings outlined (or filled), body
// and antennae filled. Hidden from accessibility.
class WispMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY changed)
    Q_PROPERTY(double spread READ spread WRITE setSpread NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit WispMark(QQuickItem* parent = nullptr);

    bool filled() const { return m_filled; }
    void setFilled(bool filled);
    double spread() const { return m_spread; }
    void setSpread(double spread);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // The wings' line width on a canvas of `side` (the smaller of width and height) points.
    static double strokeWidth(double side);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    bool m_filled = false;
    double m_spread = 1;
    QColor m_color = Qt::black;
};

}  // namespace beamwisp
