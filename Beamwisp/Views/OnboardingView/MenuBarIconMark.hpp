#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// The status icon of one state ("idle", "awake", "automatic", "paused"), centred and as large as
// fits, in one colour: the legend draws it in the text colour. Hidden from accessibility.
class MenuBarIconMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString iconState READ iconState WRITE setIconState NOTIFY changed)
    Q_PROPERTY(double spread READ spread WRITE setSpread NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit MenuBarIconMark(QQuickItem* parent = nullptr);

    QString iconState() const { return m_state; }
    void setIconState(const QString& state);
    double spread() const { return m_spread; }
    void setSpread(double spread);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QString m_state = QStringLiteral("idle");
    double m_spread = 1;
    QColor m_color = Qt::black;
};

}  // namespace beamwisp
