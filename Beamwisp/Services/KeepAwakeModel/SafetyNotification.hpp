#pragma once

#include "BeamwispKit/Safety/SafetyReason.hpp"
#include "Linux/Notifications/UserNotifications.hpp"

// The notification that says why keeping awake has just paused for safety.
namespace beamwisp::SafetyNotification {

// Every safety notification takes the place of the one before.
inline constexpr char identifier[] = "beamwisp.safety";

// The reason's title and explanation, shown at once, without sound or actions.
NotificationRequest request(const SafetyReason& reason);

}  // namespace beamwisp::SafetyNotification
