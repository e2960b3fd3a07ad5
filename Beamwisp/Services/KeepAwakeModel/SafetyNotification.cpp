/*
 * Maps a safety reason onto a notification request that has no category and makes no sound.
 */
#include "Beamwisp/Services/KeepAwakeModel/SafetyNotification.hpp"

namespace beamwisp::SafetyNotification {

NotificationRequest request(const SafetyReason& reason) {
    return NotificationRequest{
        .identifier = identifier,
        .title = std::string(reason.title()),
        .body = reason.explanation(),
        .categoryIdentifier = "",
        .sound = false,
    };
}

}  // namespace beamwisp::SafetyNotification
