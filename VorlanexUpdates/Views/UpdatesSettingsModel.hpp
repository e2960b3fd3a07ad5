#pragma once

#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// The "Updates" settings section: the automatic-check switch (off while the updater does not run),
// the last check with "Check Now" (while a check can start), and, while updates are unavailable,
// a note whose tool tip gives the reason. Follows the updater. Main thread only.
class UpdatesSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString automaticTitle READ automaticTitle CONSTANT)
    Q_PROPERTY(bool automatic READ automatic WRITE setAutomatic NOTIFY changed)
    Q_PROPERTY(bool automaticEnabled READ automaticEnabled NOTIFY changed)
    Q_PROPERTY(QString lastChecked READ lastChecked NOTIFY changed)
    Q_PROPERTY(QString checkNowTitle READ checkNowTitle CONSTANT)
    Q_PROPERTY(bool checkNowEnabled READ checkNowEnabled NOTIFY changed)
    Q_PROPERTY(QString unavailable READ unavailable NOTIFY changed)
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY changed)

public:
    explicit UpdatesSettingsModel(VorlanexUpdater& updater, QObject* parent = nullptr);

    QString title() const { return QStringLiteral("Updates"); }
    QString automaticTitle() const { return QStringLiteral("Automatically check for updates"); }
    bool automatic() const { return m_updater.automaticallyChecksForUpdates(); }
    void setAutomatic(bool on) { m_updater.setAutomaticallyChecksForUpdates(on); }
    bool automaticEnabled() const { return m_updater.isRunning(); }
    // "Last checked: never", or the date in the user's locale, medium date and short time.
    QString lastChecked() const;
    QString checkNowTitle() const { return QStringLiteral("Check Now"); }
    bool checkNowEnabled() const { return m_updater.canCheckForUpdates(); }
    // Empty while updates are available.
    QString unavailable() const;
    QString unavailableReason() const { return m_updater.disabledReason().value_or(QString()); }

    Q_INVOKABLE void checkNow() { m_updater.checkForUpdates(); }

Q_SIGNALS:
    void changed();

private:
    VorlanexUpdater& m_updater;
};

}  // namespace vorlanex
