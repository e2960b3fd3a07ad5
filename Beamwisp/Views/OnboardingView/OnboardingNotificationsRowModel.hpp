#pragma once

#include "Beamwisp/Views/NotificationSettings/NotificationAccess.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace beamwisp {

// The welcome page's notifications row: the sentence, and after it what fits the permission once
// it has been read: nothing before the first reading, "Allow Notifications" while undecided,
// "Allowed", or the desktop's notification settings while refused. The permission is read when
// the row appears, each time the program becomes active and after "Allow Notifications"; of
// readings that overlap, the one that finishes last stands. Main thread only.
class OnboardingNotificationsRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the welcome page")
    // "", "notDetermined", "allowed" or "denied".
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString allowTitle READ allowTitle CONSTANT)
    Q_PROPERTY(QString allowedTitle READ allowedTitle CONSTANT)
    Q_PROPERTY(QString openSettingsTitle READ openSettingsTitle CONSTANT)
    Q_PROPERTY(QString deniedHelp READ deniedHelp CONSTANT)
public:
    using State = NotificationAccess::State;
    struct Services {
        // Answers later, on the main thread.
        std::function<void(std::function<void(State)>)> readPermission;
        // Empty when the desktop has no notification settings to open: the button is hidden.
        std::function<void()> openSettings;
    };

    explicit OnboardingNotificationsRowModel(Services services, QObject* parent = nullptr);

    std::optional<State> state() const { return m_state; }
    QString stateName() const;
    bool canOpenSettings() const { return static_cast<bool>(m_services.openSettings); }
    static QString text() { return QStringLiteral("Beamwisp can warn you 5 minutes before a session ends."); }
    static QString allowTitle() { return QStringLiteral("Allow Notifications"); }
    static QString allowedTitle() { return QStringLiteral("Allowed"); }
    static QString openSettingsTitle();
    static QString deniedHelp();

    Q_INVOKABLE void refresh();
    // The desktop asks nothing before a program's first notification: this reads the state again.
    Q_INVOKABLE void allow();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void stateChanged();

private:
    Services m_services;
    std::optional<State> m_state;
};

}  // namespace beamwisp
