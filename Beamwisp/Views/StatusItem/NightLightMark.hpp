#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// The whole status icon, wisp and night light, in colour and as large as fits, with a halo of
// light around the bulb: the panel header's mark. Neither the light arc nor the pause slash of the
// status icon is drawn. Hidden from accessibility.
class NightLightMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "idle", "awake", "automatic" or "paused".
    Q_PROPERTY(QString iconState READ iconState WRITE setIconState NOTIFY changed)
    // The halo's opacity at the bulb; 0 or less draws none.
    Q_PROPERTY(double beam READ beam WRITE setBeam NOTIFY changed)
    Q_PROPERTY(QColor wispColor READ wispColor WRITE setWispColor NOTIFY changed)
    Q_PROPERTY(QColor lampColor READ lampColor WRITE setLampColor NOTIFY changed)

public:
    explicit NightLightMark(QQuickItem* parent = nullptr);

    QString iconState() const { return m_state; }
    void setIconState(const QString& state);
    double beam() const { return m_beam; }
    void setBeam(double beam);
    QColor wispColor() const { return m_wispColor; }
    void setWispColor(const QColor& color);
    QColor lampColor() const { return m_lampColor; }
    void setLampColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QString m_state = QStringLiteral("idle");
    double m_beam = 0;
    QColor m_wispColor = Qt::white;
    QColor m_lampColor = Qt::white;
};

}  // namespace beamwisp
