#pragma once

#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

namespace SoftGlass::Catalog {
inline constexpr double minimumWidth = 640;
inline constexpr double minimumHeight = 760;
// The sheet's opaque grey: white level 0.11 in the dark scheme, 0.965 in the light one.
SoftRGBA background(bool dark);
}  // namespace SoftGlass::Catalog

// The glass catalogue's state and texts: the segmented control's choice, the dock's note and
// whether the transition demo shows its panel. Nothing is stored or sent anywhere. Main thread.
class SoftGlassCatalogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY showsCardChanged)
    // "Hide" while the panel shows, "Show" otherwise.
    Q_PROPERTY(QString toggleTitle READ toggleTitle NOTIFY showsCardChanged)
    Q_PROPERTY(QStringList captions READ captions CONSTANT)
    Q_PROPERTY(QStringList segments READ segments CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    // Each an object of "symbol" and "label".
    Q_PROPERTY(QVariantList dockButtons READ dockButtons CONSTANT)
    Q_PROPERTY(QVariantList barButtons READ barButtons CONSTANT)

public:
    // The sample contact's first name, in the header and the dock's placeholder.
    static constexpr const char* contactName = "Mira";

    using QObject::QObject;

    QString segment() const { return m_segment; }
    void setSegment(const QString& segment);
    QString note() const { return m_note; }
    void setNote(const QString& note);
    bool showsCard() const { return m_showsCard; }
    QString toggleTitle() const;
    Q_INVOKABLE void toggleCard();

    static QStringList captions();
    static QStringList segments();
    static QVariantMap texts();
    static QVariantList dockButtons();
    static QVariantList barButtons();
    Q_INVOKABLE QColor background(bool dark) const;

Q_SIGNALS:
    void segmentChanged();
    void noteChanged();
    void showsCardChanged();

private:
    QString m_segment = QStringLiteral("Day");
    QString m_note;
    bool m_showsCard = true;
};

}  // namespace vorlanex
