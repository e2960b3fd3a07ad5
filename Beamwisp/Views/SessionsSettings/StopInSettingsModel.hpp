#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class UserDefaults;

// The "Stop In buttons" row of the Sessions tab: one field holding the panel's stop-in list as
// text. Every text that reads as a list is stored at once under "beamwisp.panel.stopIn" (typing
// "45m" stores [4], then [45]); a text that does not read, and is not blank, turns the
// description red and stores nothing. Submitting, or leaving the row, puts the stored list back
// in its normal form. Made afresh each time the tab is shown. Main thread only.
class StopInSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Sessions tab")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool invalid READ invalid NOTIFY textChanged)
    Q_PROPERTY(QString description READ description NOTIFY textChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString fieldTitle READ fieldTitle CONSTANT)
    Q_PROPERTY(QString prompt READ prompt CONSTANT)
public:
    explicit StopInSettingsModel(UserDefaults& defaults, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool invalid() const { return m_invalid; }
    QString description() const;
    QString title() const { return QStringLiteral("Stop In buttons"); }
    QString fieldTitle() const { return QStringLiteral("Stop In"); }
    QString prompt() const;

    // Return in the field, and the row going away.
    Q_INVOKABLE void commit();

Q_SIGNALS:
    void textChanged();

private:
    QString storedText() const;

    UserDefaults& m_defaults;
    QString m_text;
    bool m_invalid = false;
};

}  // namespace beamwisp
