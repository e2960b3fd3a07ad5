#pragma once

#include "Linux/Loop/EventSource.hpp"

namespace beamwisp {

// The signs that the user left the computer or came back to it.
enum class AwayEvent {
    displaysAsleep,   // the screen saver came on
    displaysAwake,    // the screen saver went off
    willSleep,        // the computer is about to sleep
    sessionResigned,  // the user switched to another session, or to the greeter
    sessionActive,    // the user switched back to this session
    screenLocked,
    screenUnlocked,
};

// Tells of away events while started.
class AwayEventSource : public EventSource<AwayEvent> {
public:
    // Whether the lid is closed now; an unknown state reads as open.
    virtual bool isLidClosed() const = 0;
};

}  // namespace beamwisp
