/*
 * Turns each show into a request under one fixed identifier, ignoring the anchor; fadeOut removes
 * it and runs the callback before returning, as nothing is animated.
 */
#include "Beamwisp/Views/HUD/HUDNotification.hpp"

namespace beamwisp {

void HUDNotification::show(const HUDContent& content, std::optional<HUDAnchor>) {
    NotificationRequest request;
    request.identifier = identifier;
    request.title = content.title;
    request.body = content.detail;
    request.transient = true;  // a brief confirmation, nothing to find later
    m_notifications.add(request);
}

void HUDNotification::fadeOut(std::function<void()> faded) {
    m_notifications.remove({identifier});
    faded();
}

}  // namespace beamwisp
