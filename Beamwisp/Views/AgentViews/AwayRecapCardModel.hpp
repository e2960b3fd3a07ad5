#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class AwayWatch;

// The panel's card about the last absence: the away watch's recap, read again whenever it
// changes, until the user dismisses it. Main thread only.
class AwayRecapCardModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool visible READ visible NOTIFY recapChanged)
    Q_PROPERTY(QString title READ title NOTIFY recapChanged)
    // One map per agent run, in the recap's order: "id", "title", "detail" and "needsYou" (the
    // detail is drawn in the primary style when the agent still needs the user).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY recapChanged)
    Q_PROPERTY(QString facts READ facts NOTIFY recapChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)
public:
    // The watch must outlive the card.
    explicit AwayRecapCardModel(AwayWatch& away, QObject* parent = nullptr);

    bool visible() const;
    QString title() const;
    QVariantList entries() const;
    QString facts() const;
    QString accessibleName() const { return QStringLiteral("While you were away"); }

    // Clears the watch's recap.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void recapChanged();

private:
    AwayWatch& m_away;
};

}  // namespace beamwisp
