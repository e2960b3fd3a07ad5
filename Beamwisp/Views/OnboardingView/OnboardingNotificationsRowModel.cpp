/*
 * Holds the last notification permission that was read and signals when it changes. Coming back to
 * the application, allow() and refresh() all lead to the same read, whose answer is stored by a
 * callback.
 */
#include "Beamwisp/Views/OnboardingView/OnboardingNotificationsRowModel.hpp"

#include "Beamwisp/Views/NotificationSettings/NotificationSettingsModel.hpp"

#include <QGuiApplication>
#include <QPointer>

namespace beamwisp {

OnboardingNotificationsRowModel::OnboardingNotificationsRowModel(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)) {
    // A permission changed in the desktop's settings shows as soon as the user comes back.
    // Only an application that shows windows has states; a plain one (no display) has none.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) refresh();
        });
}

QString OnboardingNotificationsRowModel::stateName() const {
    // An empty name means that no reading has finished yet.
    if (!m_state) return {};
    switch (*m_state) {
    case State::notDetermined: return QStringLiteral("notDetermined");
    case State::allowed: return QStringLiteral("allowed");
    case State::denied: return QStringLiteral("denied");
    }
    return {};
}

QString OnboardingNotificationsRowModel::openSettingsTitle() {
    return QString::fromUtf8(NotificationSettingsModel::openSettingsTitle);
}

QString OnboardingNotificationsRowModel::deniedHelp() {
    return QString::fromUtf8(NotificationSettingsModel::deniedTitle);
}

void OnboardingNotificationsRowModel::refresh() {
    if (!m_services.readPermission) return;
    // The answer can arrive after this row is gone, so the callback holds a guarded pointer and
    // does nothing once it is null.
    QPointer<OnboardingNotificationsRowModel> self(this);
    m_services.readPermission([self](State state) {
        // The first answer always differs from the empty state, so it is signalled even when it is
        // a refusal.
        if (!self || self->m_state == state) return;
        self->m_state = state;
        Q_EMIT self->stateChanged();
    });
}

void OnboardingNotificationsRowModel::allow() { refresh(); }

void OnboardingNotificationsRowModel::openSettings() {
    if (m_services.openSettings) m_services.openSettings();
}

}  // namespace beamwisp
