/*
 * Starts a ten-second wake on construction, which a registered status item cancels and which
 * otherwise posts one notification.
 */
#include "Beamwisp/Views/StatusItem/StatusAreaAbsence.hpp"

namespace beamwisp {

StatusAreaAbsence::StatusAreaAbsence(WallClock& clock, UserNotificationCenter* notifications)
    : m_notifications(notifications),
      m_grace(clock.wake(clock.now().adding(grace), [this] { graceOver(); })) {}

void StatusAreaAbsence::registrationChanged(StatusNotifierItem::Registration registration) {
    // A later outcome can set this back to false, but the wake is not started again.
    m_shown = registration == StatusNotifierItem::Registration::registered;
    // Shown in time: nothing to say, now or later.
    if (m_shown) m_grace.reset();
}

void StatusAreaAbsence::graceOver() {
    m_grace.reset();
    if (m_shown || !m_notifications) return;
    m_notifications->add(NotificationRequest{
        .identifier = identifier,
        .title = title,
        .body = body,
        .categoryIdentifier = "",
    });
}

}  // namespace beamwisp
