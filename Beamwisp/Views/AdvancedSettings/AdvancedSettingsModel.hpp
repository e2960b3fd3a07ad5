#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace beamwisp {

class UserDefaults;

// The Advanced tab: the drive and settings-file sections it is given, and resetting every
// preference after a confirmation. A reset removes the stored preferences of ours (the saved
// session and the two one-time markers excepted), so each reads as its first-launch value again,
// then switches automatic rules back on. Main thread only.
class AdvancedSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QObject* drives READ drives CONSTANT)
    Q_PROPERTY(QObject* commandLine READ commandLine CONSTANT)
    Q_PROPERTY(QObject* backup READ backup CONSTANT)
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle CONSTANT)
    Q_PROPERTY(QString resetCaption READ resetCaption CONSTANT)
    Q_PROPERTY(QString resetButton READ resetButton CONSTANT)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    Q_PROPERTY(QString confirmMessage READ confirmMessage CONSTANT)
    Q_PROPERTY(QString confirmAction READ confirmAction CONSTANT)
public:
    // `automaticOn` switches automatic rules on in the running model.
    AdvancedSettingsModel(UserDefaults& defaults, std::function<void()> automaticOn, QObject* parent = nullptr);

    // Take the sections' models as children.
    void adoptDrives(QObject* drives);
    void adoptCommandLine(QObject* commandLine);
    void adoptBackup(QObject* backup);

    QObject* drives() const { return m_drives; }
    QObject* commandLine() const { return m_commandLine; }
    QObject* backup() const { return m_backup; }
    bool confirming() const { return m_confirming; }

    QString resetTitle() const { return QStringLiteral("Reset all settings"); }
    QString resetCaption() const {
        return QStringLiteral("Launch at login, the running session and your activity history stay as they are.");
    }
    QString resetButton() const { return QStringLiteral("Reset\u2026"); }
    QString confirmTitle() const { return QStringLiteral("Reset all Beamwisp settings?"); }
    QString confirmMessage() const {
        return QStringLiteral(
            "Every preference goes back to how it was on first launch. Your activity history is kept.");
    }
    QString confirmAction() const { return QStringLiteral("Reset All Settings"); }

    // "Reset…" asks; the dialog ends by resetting or by cancelling.
    Q_INVOKABLE void askToReset();
    Q_INVOKABLE void cancelReset();
    Q_INVOKABLE void resetAllSettings();

Q_SIGNALS:
    void confirmingChanged();

private:
    void setConfirming(bool confirming);

    UserDefaults& m_defaults;
    std::function<void()> m_automaticOn;
    QPointer<QObject> m_drives;
    QPointer<QObject> m_commandLine;
    QPointer<QObject> m_backup;
    bool m_confirming = false;
};

}  // namespace beamwisp
