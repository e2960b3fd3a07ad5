#pragma once

#include "Linux/Loop/EventSource.hpp"

#include <optional>

namespace beamwisp {

// What happens to the computer and the user's session that the program reacts to.
enum class SystemEvent {
    willSleep,
    didWake,
    screenLocked,
    screenUnlocked,
    lidClosed,
    lidOpened,
    sessionActive,    // the user switched back to this session
    sessionInactive,  // the user switched to another session, or to the greeter
};

// Tells of system events while started, and keeps the state they left.
class SystemEventSource : public EventSource<SystemEvent> {
public:
    // The state as last heard of; nothing when it is not known.
    virtual bool isScreenLocked() const = 0;
    virtual std::optional<bool> isLidClosed() const = 0;
};

}  // namespace beamwisp
