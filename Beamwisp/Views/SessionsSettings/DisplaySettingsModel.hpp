#pragma once

#include "Beamwisp/Views/Settings/StoredSetting.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class UserDefaults;

// The "Display" section of the Sessions tab: whether new sessions keep the display on, whether
// the screen saver may start after some idle minutes (1...120; the number stays stored while the
// switch is off), and whether a session ends when the screen locks. Main thread only.
class DisplaySettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Sessions tab")
    Q_PROPERTY(StoredSetting* keepDisplayOn READ keepDisplayOn CONSTANT)
    Q_PROPERTY(StoredSetting* screenSaver READ screenSaver CONSTANT)
    Q_PROPERTY(StoredSetting* screenSaverMinutes READ screenSaverMinutes CONSTANT)
    Q_PROPERTY(StoredSetting* endOnLock READ endOnLock CONSTANT)
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(QString keepDisplayOnTitle READ keepDisplayOnTitle CONSTANT)
    Q_PROPERTY(QString keepDisplayOnDescription READ keepDisplayOnDescription CONSTANT)
    Q_PROPERTY(QString screenSaverTitle READ screenSaverTitle CONSTANT)
    Q_PROPERTY(QString minutesTitle READ minutesTitle NOTIFY minutesTitleChanged)
    Q_PROPERTY(QString minutesDescription READ minutesDescription CONSTANT)
    Q_PROPERTY(QString endOnLockTitle READ endOnLockTitle CONSTANT)
    Q_PROPERTY(int minimumMinutes READ minimumMinutes CONSTANT)
    Q_PROPERTY(int maximumMinutes READ maximumMinutes CONSTANT)
public:
    explicit DisplaySettingsModel(UserDefaults& defaults, QObject* parent = nullptr);

    StoredSetting* keepDisplayOn() const { return m_keepDisplayOn; }
    StoredSetting* screenSaver() const { return m_screenSaver; }
    StoredSetting* screenSaverMinutes() const { return m_screenSaverMinutes; }
    StoredSetting* endOnLock() const { return m_endOnLock; }

    QString header() const { return QStringLiteral("Display"); }
    QString keepDisplayOnTitle() const;
    QString keepDisplayOnDescription() const {
        return QStringLiteral("For new sessions. The panel switch changes the running one.");
    }
    QString screenSaverTitle() const { return QStringLiteral("Let the screen saver start when I'm away"); }
    // "After 10 min idle", the number in plain digits.
    QString minutesTitle() const;
    QString minutesDescription() const {
        return QStringLiteral("Your computer stays awake; only the display may sleep.");
    }
    QString endOnLockTitle() const;
    int minimumMinutes() const { return 1; }
    int maximumMinutes() const { return 120; }

Q_SIGNALS:
    void minutesTitleChanged();

private:
    StoredSetting* m_keepDisplayOn;
    StoredSetting* m_screenSaver;
    StoredSetting* m_screenSaverMinutes;
    StoredSetting* m_endOnLock;
};

}  // namespace beamwisp
